// `rivo800-tool edit` operations for the channel commands: delete, insert, move,
// fav-up and fav-down (rows of kEditOperations).
#pragma once

#include <cstddef>

#include "tool/edit_args.h"

namespace rivo::tool {

std::size_t RunDeleteChannels(const EditArgs& args, EditContext& context);
std::size_t RunInsertChannel(const EditArgs& args, EditContext& context);
std::size_t RunMoveChannels(const EditArgs& args, EditContext& context);
std::size_t RunFavouriteUp(const EditArgs& args, EditContext& context);
std::size_t RunFavouriteDown(const EditArgs& args, EditContext& context);

}  // namespace rivo::tool
