// The game executable: parse the flags, run once, exit with the run's code.

#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    const sf::CommandLineResult parsed = sf::CommandLine::Parse(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    if (parsed.options.help) {
        std::fputs(sf::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    sf::App app(parsed.options);
    return app.Run();
}
