// The operations of `rivo800-tool edit` that add channels to or take them out of a
// favourites list, on many channels at once.
#include "tool/edit_ops_filter.h"

#include <cstddef>
#include <string>
#include <vector>

#include "channels/list_page.h"
#include "editing/row_selection.h"
#include "text/translate.h"
#include "tool/edit_args.h"

namespace rivo::tool {

template <bool Add>
std::size_t RunListChange(const EditArgs& args, EditContext& context) {
    const int list = args.number(1, "K", 1, fav::Lists, Fmt(Tr("una lista (1..%1)"), fav::Lists));
    const int first = ChannelRow(args, 2, "FIRST", context.page);
    const int last = ChannelRow(args, 3, "LAST", context.page);
    args.checkOrder(first, last);
    std::size_t extra = 0;
    const std::vector<int> rows = RowsWhere(args, 4, context.page, first, last, extra);
    CommandLinePrompts prompts;
    if constexpr (Add)
        AddToFavouriteList(context.page, list - 1, rows, prompts);
    else
        RemoveFromFavouriteList(context.page, list - 1, rows, prompts);
    context.io.err << prompts.notes();
    prompts.failOnRefusal();
    return extra;
}

std::size_t RunAddToList(const EditArgs& args, EditContext& context) {
    return RunListChange<true>(args, context);
}
std::size_t RunRemoveFromList(const EditArgs& args, EditContext& context) {
    return RunListChange<false>(args, context);
}

}  // namespace rivo::tool
