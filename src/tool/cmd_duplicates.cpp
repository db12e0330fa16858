// rivo800-tool duplicates IMAGE [--level LEVEL] [open parameters]: the groups of copies
// of a channel the editor's "Trova duplicati..." shows, as JSON, and the favourites
// lists that name a channel more than once.
#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "editing/duplicates.h"
#include "text/translate.h"
#include "tool/commands.h"
#include "tool/duplicates_json.h"
#include "tool/open_options.h"
#include "tool/tool.h"

namespace rivo::tool {

void AddDuplicatesCommand(CLI::App& app, ToolIo& io, int& exitCode) {
    struct Args {
        std::string image;
        std::string level = "exact";
        OpenOptions open;
    };
    auto args = std::make_shared<Args>();
    CLI::App* cmd = app.add_subcommand(
        "duplicates",
        Tr("Stampa come JSON i gruppi di copie di un canale e la copia che ciascuno tiene"));
    cmd->add_option("IMAGE", args->image, Tr("il file dell'immagine"))->required();
    cmd->add_option("--level", args->level,
                    Tr("exact, ids, name-transponder o name (predefinito exact)"));
    AddOpenOptions(*cmd, args->open);
    cmd->callback([args, &io, &exitCode] {
        const auto level = DuplicateLevelFromWord(args->level);
        if (!level)
            throw ToolError(kExitUsage,
                            Fmt(Tr("rivo800-tool duplicates: --level '%1' non è exact, ids, "
                                   "name-transponder o name"),
                                args->level));
        auto page = OpenListPage(ResolveOpenParams(args->open, args->image), io.err);
        io.out << DuplicatesJson(*page, FindDuplicates(*page, *level)).dump(1) << "\n";
        exitCode = kExitOk;
    });
}

}  // namespace rivo::tool
