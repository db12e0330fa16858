// The `rivo800-tool edit` operation rename-replace: the "Rinomina..." dialog's find and
// replace on many channels at once.
#include "tool/edit_ops_rename.h"

#include <cstddef>
#include <string>
#include <vector>

#include "channels/cp1252.h"
#include "channels/list_page.h"
#include "editing/rename.h"
#include "text/translate.h"
#include "tool/edit_args.h"

namespace rivo::tool {

// rename-replace FIRST LAST FIND REPLACE [regex] [case] [where=EXPR]: the "Rinomina..." dialog's Ok
// on rows FIRST..LAST. Names the preview marks are left as they are and listed on standard error; a
// find text that cannot be used is a usage error.
std::size_t RunRenameReplace(const EditArgs& args, EditContext& context) {
    const int first = ChannelRow(args, 1, "FIRST", context.page);
    const int last = ChannelRow(args, 2, "LAST", context.page);
    args.checkOrder(first, last);
    RenameOptions options;
    options.find = args.word(3, "FIND");
    options.replace = args.word(4, "REPLACE");
    std::size_t extra = 0;
    for (std::size_t at = 5; at <= 6; ++at) {
        if (args.given(at, "regex") && !options.regex) {
            options.regex = true;
            ++extra;
        } else if (args.given(at, "case") && !options.matchCase) {
            options.matchCase = true;
            ++extra;
        } else {
            break;
        }
    }
    const std::vector<int> rows = RowsWhere(args, 5 + extra, context.page, first, last, extra);
    const RenamePreview preview = PreviewRename(context.page, rows, options);
    if (!preview.error.empty()) args.usage(preview.error);
    for (const RenameEntry& entry : preview.entries)
        if (entry.problem != RenameProblem::None)
            context.io.err
                << Fmt(Tr("rename-replace: canale %1 \"%2\" non rinominato in \"%3\": %4"),
                       entry.row, Cp1252ToUtf8(entry.oldName), entry.newName,
                       RenameProblemText(entry.problem))
                << '\n';
    ApplyRename(context.page, preview);
    return extra;
}

}  // namespace rivo::tool
