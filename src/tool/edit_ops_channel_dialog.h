// `set-channel FIRST LAST FIELD=VALUE...` of `rivo800-tool edit` (a row of
// kEditOperations).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tool/edit_args.h"
#include "tool/tool.h"

namespace rivo::tool {

// The handler of kEditOperations' row set-channel.
std::size_t RunSetChannel(const EditArgs& args, EditContext& context);

// words[pos] is "set-channel". Returns the number of words used, name included.
std::size_t SetChannelOperation(const std::vector<std::string>& words, std::size_t pos,
                                EditContext& context);

}  // namespace rivo::tool
