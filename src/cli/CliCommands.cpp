#include "cli/CliCommands.h"

int usageError(CliContext &context, const QString &message)
{
    context.err << "vornelle-cli: " << message << "\n"
                << "Try 'vornelle-cli --help' for more information.\n";
    context.err.flush();
    return CliExit::UsageOrInput;
}
