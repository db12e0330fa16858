// The copy/paste and transponder operations of `rivo800-tool edit`, answering the
// editor's questions as the command line says and turning the editor's refusals into
// exit status 4 with the refusal's text.
#include "tool/edit_ops_transponders.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "channels/list_page.h"
#include "channels/open_params.h"
#include "channels/records.h"
#include "channels/user_prompts.h"
#include "editing/clipboard.h"
#include "editing/transponder_dialog_logic.h"
#include "editing/transponders.h"
#include "text/translate.h"
#include "tool/edit_operations.h"
#include "tool/open_options.h"

namespace rivo::tool {
namespace {

void CopyRows(const ListPage& page, int first, int last, EditContext& context,
              const EditArgs& args) {
    args.checkOrder(first, last);
    if (!context.clipboard) context.clipboard = std::make_shared<ChannelClipboard>();
    try {
        CopyChannels(page, first, last, *context.clipboard);
    } catch (const ConversionError& e) {
        throw ToolError(kExitFailure, e.what());
    }
}

}  // namespace

std::size_t RunCopyChannels(const EditArgs& args, EditContext& context) {
    const int rows = context.page.channelCount();
    const int first = args.row(1, "FIRST", rows);
    const int last = args.row(2, "LAST", rows);
    CopyRows(context.page, first, last, context, args);
    return 0;
}

std::size_t RunCopyFrom(const EditArgs& args, EditContext& context) {
    OpenParams params = context.params;
    params.fileName = args.word(1, "IMAGE2");
    args.word(2, "FIRST");
    args.word(3, "LAST");
    const std::size_t extra = TakeSourceOptions(args, 4, params);

    const std::unique_ptr<ListPage> source = OpenListPage(params, context.io.err);
    const int rows = source->channelCount();
    const int first = args.row(2, "FIRST", rows);
    const int last = args.row(3, "LAST", rows);
    CopyRows(*source, first, last, context, args);
    return extra;
}

std::size_t RunPaste(const EditArgs& args, EditContext& context) {
    const int row = args.row(1, "ROW", context.page.channelCount());
    const bool insert = args.choice(2, "insert", "overwrite");
    if (!context.clipboard || !context.clipboard->hasContent)
        args.usage(Tr("non è stato copiato nulla prima"));
    CommandLinePrompts prompts(insert ? Answer::Yes : Answer::No);
    NullProgress progress;
    PasteChannels(context.page, row, *context.clipboard, prompts, progress);
    prompts.failOnRefusal();
    context.io.err << prompts.notes();
    return 0;
}

std::size_t RunDeleteTransponder(const EditArgs& args, EditContext& context) {
    const int row = args.row(1, "ROW", context.page.transponderCount(), "transponder");
    CommandLinePrompts prompts(args.choice(2, "close", "keep") ? Answer::Yes : Answer::No);
    NullProgress progress;
    DeleteTransponder(context.page, row, prompts, progress);
    return 0;
}

std::size_t RunOptimiseTransponders(const EditArgs&, EditContext& context) {
    NullProgress progress;
    OptimiseTransponderList(context.page, progress);
    return 0;
}

std::size_t RunSwapSatellites(const EditArgs&, EditContext& context) {
    CommandLinePrompts prompts;
    SwapSatellites(context.page, prompts);
    return 0;
}

std::size_t RunSetTransponder(const EditArgs& args, EditContext& context) {
    ListPage& page = context.page;
    const int row = args.row(1, "ROW", page.transponderCount(), "transponder");
    const auto fields = args.fields(2);

    TransponderDialogValues values;
    try {
        values = FillTransponderDialog(page, row);
    } catch (const ConversionError& e) {
        throw ToolError(kExitFailure, e.what());
    }
    static const std::map<std::string, std::string TransponderDialogValues::*> boxes{
        {"frequency", &TransponderDialogValues::frequency},
        {"tid", &TransponderDialogValues::tid},
        {"nid", &TransponderDialogValues::nid},
        {"channels", &TransponderDialogValues::channels}};
    for (const auto& [field, value] : fields) {
        if (auto box = boxes.find(field); box != boxes.end()) {
            values.*(box->second) = args.cellText(field, value);
        } else if (field == "sr") {
            const std::int64_t rate = CellIntegerOr(value, INT64_MIN);
            int index = -1;
            for (int i = 0; i < 16 && index < 0; ++i)
                if (page.symbolRates[static_cast<size_t>(i)] == rate) index = i;
            if (index < 0)
                args.usage(Fmt(Tr("sr '%1' non è uno dei sedici symbol rate della pagina"), value));
            values.symbolRate = index;
        } else if (field == "satellite") {
            if (value != "a" && value != "b" && value != "A" && value != "B")
                args.usage(Fmt(Tr("satellite deve essere a o b, non '%1'"), value));
            values.satellite = (value == "a" || value == "A") ? 0 : 1;
        } else if (field == "fec") {
            int index = -1;
            for (int i = 0; i < 5 && index < 0; ++i)
                if (value == FecChoices()[static_cast<size_t>(i)]) index = i;
            if (index < 0)
                args.usage(Fmt(Tr("fec deve essere 1/2, 2/3, 3/4, 5/6 o 7/8, non '%1'"), value));
            values.fec = index;
        } else if (field == "polarisation") {
            if (value != "H" && value != "V")
                args.usage(Fmt(Tr("polarisation deve essere H o V, non '%1'"), value));
            values.horizontal = value == "H";
        } else if (field == "tone") {
            if (value != "On" && value != "Off")
                args.usage(Fmt(Tr("tone deve essere On o Off, non '%1'"), value));
            values.toneOn = value == "On";
        } else {
            args.usage(Fmt(Tr("campo '%1' sconosciuto"), field));
        }
    }
    ApplyTransponderDialog(page, row, values);
    return fields.size();
}

std::size_t CopyOperation(const std::vector<std::string>& words, std::size_t pos,
                          EditContext& context) {
    return (*FindEditOperation("copy"))(words, pos, context);
}

std::size_t CopyFromOperation(const std::vector<std::string>& words, std::size_t pos,
                              EditContext& context) {
    return (*FindEditOperation("copy-from"))(words, pos, context);
}

std::size_t PasteOperation(const std::vector<std::string>& words, std::size_t pos,
                           EditContext& context) {
    return (*FindEditOperation("paste"))(words, pos, context);
}

std::size_t DeleteTransponderOperation(const std::vector<std::string>& words, std::size_t pos,
                                       EditContext& context) {
    return (*FindEditOperation("delete-transponder"))(words, pos, context);
}

std::size_t OptimiseTranspondersOperation(const std::vector<std::string>& words, std::size_t pos,
                                          EditContext& context) {
    return (*FindEditOperation("optimise-transponders"))(words, pos, context);
}

std::size_t SwapSatellitesOperation(const std::vector<std::string>& words, std::size_t pos,
                                    EditContext& context) {
    return (*FindEditOperation("swap-satellites"))(words, pos, context);
}

std::size_t SetTransponderOperation(const std::vector<std::string>& words, std::size_t pos,
                                    EditContext& context) {
    return (*FindEditOperation("set-transponder"))(words, pos, context);
}

}  // namespace rivo::tool
