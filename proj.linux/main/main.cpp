// velmora: the desktop game.
#include <string>
#include <vector>
#include "Host.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return host::runHost(args);
}
