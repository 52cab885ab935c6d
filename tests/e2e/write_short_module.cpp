// write_short_module PATH SECONDS: a short module for the end-to-end tests.
#include "tests/support/short_module.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    return writeShortModule(argv[1], std::atof(argv[2])) ? 0 : 1;
}
