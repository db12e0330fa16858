// The table of the operations of `rivo800-tool edit`: name, the words that follow the
// name in every use, and the handler.
#include "tool/edit_operations.h"

#include <algorithm>
#include <iterator>

#include "tool/edit_ops_channel_dialog.h"
#include "tool/edit_ops_channels.h"
#include "tool/edit_ops_compare.h"
#include "tool/edit_ops_duplicates.h"
#include "tool/edit_ops_filter.h"
#include "tool/edit_ops_order_file.h"
#include "tool/edit_ops_rename.h"
#include "tool/edit_ops_reorder.h"
#include "tool/edit_ops_transponders.h"

namespace rivo::tool {
namespace {

// In alphabetical order of their names, so that a name is found by a binary search.
constexpr EditOperationSpec kEditOperations[] = {
    {"add-to-list", 3, RunAddToList},
    {"apply-order", 1, RunApplyOrder},
    {"apply-reference", 2, RunApplyReference},
    {"clean-repeated-favourites", 0, RunCleanRepeated},
    {"copy", 2, RunCopyChannels},
    {"copy-from", 3, RunCopyFrom},
    {"dedupe", 1, RunDedupe},
    {"delete", 3, RunDeleteChannels},
    {"delete-transponder", 2, RunDeleteTransponder},
    {"fav-down", 2, RunFavouriteDown},
    {"fav-up", 2, RunFavouriteUp},
    {"insert", 1, RunInsertChannel},
    {"move", 3, RunMoveChannels},
    {"optimise-transponders", 0, RunOptimiseTransponders},
    {"paste", 2, RunPaste},
    {"remove-from-list", 3, RunRemoveFromList},
    {"rename-replace", 4, RunRenameReplace},
    {"set-channel", 2, RunSetChannel},
    {"set-transponder", 1, RunSetTransponder},
    {"sort", 3, RunSortChannels},
    {"swap-satellites", 0, RunSwapSatellites},
    {"take-favourites", 1, RunTakeFavourites},
    {"take-names", 1, RunTakeNames},
    {"take-removed", 1, RunTakeRemoved},
};

constexpr bool NamesInOrder() {
    for (std::size_t i = 1; i < std::size(kEditOperations); ++i)
        if (std::string_view(kEditOperations[i - 1].name) >=
            std::string_view(kEditOperations[i].name))
            return false;
    return true;
}
static_assert(NamesInOrder(), "kEditOperations must stay in alphabetical order, each name once");

}  // namespace

const EditOperationSpec* FindEditOperation(std::string_view name) {
    const auto* end = std::end(kEditOperations);
    const auto* found =
        std::lower_bound(std::begin(kEditOperations), end, name,
                         [](const EditOperationSpec& spec, std::string_view wanted) {
                             return std::string_view(spec.name) < wanted;
                         });
    return found != end && std::string_view(found->name) == name ? found : nullptr;
}

std::vector<std::string> EditOperationNames() {
    std::vector<std::string> names;
    for (const EditOperationSpec& spec : kEditOperations) names.emplace_back(spec.name);
    return names;
}

}  // namespace rivo::tool
