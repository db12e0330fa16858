// `rivo800-tool edit` operations that reorder the channel list: sort and
// apply-reference (rows of kEditOperations).
#pragma once

#include <cstddef>

#include "tool/edit_args.h"

namespace rivo::tool {

std::size_t RunSortChannels(const EditArgs& args, EditContext& context);
std::size_t RunApplyReference(const EditArgs& args, EditContext& context);

}  // namespace rivo::tool
