// add-to-list and remove-from-list of `rivo800-tool edit` (rows of kEditOperations).
#pragma once

#include <cstddef>

#include "tool/edit_args.h"

namespace rivo::tool {

std::size_t RunAddToList(const EditArgs& args, EditContext& context);
std::size_t RunRemoveFromList(const EditArgs& args, EditContext& context);

}  // namespace rivo::tool
