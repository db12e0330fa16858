// The commands of rivo800-tool. Each lives in its own cmd_<name>.cpp and adds itself to
// the option parser when RunTool asks; kCommands in tool.cpp lists them all, in the order
// `rivo800-tool --help` shows them. A new command is a new file and one row there.
#pragma once

namespace CLI {
class App;
}

namespace rivo::tool {

struct ToolIo;

// Adds the command's subcommand to app: its arguments, options and help, and the
// callback that runs it and sets exitCode (or throws ToolError).
using AddCommand = void (*)(CLI::App& app, ToolIo& io, int& exitCode);

struct ToolCommand {
    const char* name;  // as typed, and as the subcommand the function adds is called
    AddCommand add;
};

void AddDiffCommand(CLI::App& app, ToolIo& io, int& exitCode);
void AddDumpCommand(CLI::App& app, ToolIo& io, int& exitCode);
void AddDuplicatesCommand(CLI::App& app, ToolIo& io, int& exitCode);
void AddEditCommand(CLI::App& app, ToolIo& io, int& exitCode);
void AddExportCommand(CLI::App& app, ToolIo& io, int& exitCode);
void AddExtractCommand(CLI::App& app, ToolIo& io, int& exitCode);
void AddInfoCommand(CLI::App& app, ToolIo& io, int& exitCode);
void AddSaveCommand(CLI::App& app, ToolIo& io, int& exitCode);

// Every command, in the order of `--help`.
inline constexpr ToolCommand kCommands[] = {
    {"diff", AddDiffCommand}, {"dump", AddDumpCommand},     {"duplicates", AddDuplicatesCommand},
    {"edit", AddEditCommand}, {"export", AddExportCommand}, {"extract", AddExtractCommand},
    {"info", AddInfoCommand}, {"save", AddSaveCommand},
};

}  // namespace rivo::tool
