// The duplicates command of rivo800-tool and the `edit` operations that remove copies
// of a channel (dedupe LEVEL) and the repeated entries of the favourites lists.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

#include "channels/list_page.h"
#include "editing/duplicates.h"
#include "tool/edit_args.h"

namespace rivo::tool {

// {"level", "groups": [{"rows", "kept", "reason", "name"}], "channels_to_remove",
//  "repeated_favourites": [{"list" (1..8), "channel", "count"}]}.
nlohmann::ordered_json DuplicatesJson(const ListPage& page, const DuplicateFinding& finding);

// The operations dedupe LEVEL and clean-repeated-favourites (rows of kEditOperations).
std::size_t RunDedupe(const EditArgs& args, EditContext& context);
std::size_t RunCleanRepeated(const EditArgs& args, EditContext& context);

}  // namespace rivo::tool
