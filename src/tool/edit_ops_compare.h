// `rivo800-tool edit` operations that take back from an older list what a newer one
// lost: take-removed, take-names, take-favourites (rows of kEditOperations).
#pragma once

#include <cstddef>

#include "tool/edit_args.h"

namespace rivo::tool {

std::size_t RunTakeRemoved(const EditArgs& args, EditContext& context);
std::size_t RunTakeNames(const EditArgs& args, EditContext& context);
std::size_t RunTakeFavourites(const EditArgs& args, EditContext& context);

}  // namespace rivo::tool
