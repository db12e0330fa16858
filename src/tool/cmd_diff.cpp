// rivo800-tool diff OLD NEW [open parameters]: what changed from one list to another,
// as JSON. Differences are the command's result, not a failure: it ends with 0 whether
// the lists differ or not, as `git diff` does without --exit-code.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "text/translate.h"
#include "tool/commands.h"
#include "tool/compare_json.h"
#include "tool/open_options.h"
#include "tool/tool.h"

namespace rivo::tool {

void AddDiffCommand(CLI::App& app, ToolIo& io, int& exitCode) {
    struct Args {
        std::string oldImage, newImage;
        OpenOptions open;
    };
    auto args = std::make_shared<Args>();
    CLI::App* cmd = app.add_subcommand(
        "diff", Tr("Confronta due liste dei canali e stampa come JSON che cosa è stato aggiunto, "
                   "tolto, spostato, rinominato o risintonizzato"));
    cmd->add_option("OLD", args->oldImage, Tr("l'immagine con la lista di prima"))->required();
    cmd->add_option("NEW", args->newImage, Tr("l'immagine con la lista di dopo"))->required();
    AddOpenOptions(*cmd, args->open);
    cmd->callback([args, &io, &exitCode] {
        const auto oldPage = OpenListPage(ResolveOpenParams(args->open, args->oldImage), io.err);
        const auto newPage = OpenListPage(ResolveOpenParams(args->open, args->newImage), io.err);
        WriteComparisonJson(*oldPage, *newPage, CompareLists(*oldPage, *newPage), io.out);
        exitCode = kExitOk;
    });
}

}  // namespace rivo::tool
