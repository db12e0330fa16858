// The `rivo800-tool edit` operation apply-order (a row of kEditOperations).
#pragma once

#include <cstddef>

#include "tool/edit_args.h"

namespace rivo::tool {

std::size_t RunApplyOrder(const EditArgs& args, EditContext& context);

}  // namespace rivo::tool
