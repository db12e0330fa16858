// The `edit` operations that remove copies of a channel (dedupe LEVEL) and the repeated
// entries of the favourites lists (rows of kEditOperations).
#pragma once

#include <cstddef>

#include "tool/edit_args.h"

namespace rivo::tool {

std::size_t RunDedupe(const EditArgs& args, EditContext& context);
std::size_t RunCleanRepeated(const EditArgs& args, EditContext& context);

}  // namespace rivo::tool
