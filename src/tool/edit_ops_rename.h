// rename-replace of `rivo800-tool edit` (a row of kEditOperations).
#pragma once

#include <cstddef>

#include "tool/edit_args.h"

namespace rivo::tool {

std::size_t RunRenameReplace(const EditArgs& args, EditContext& context);

}  // namespace rivo::tool
