// Writes the clock plug-in's resource file at build time.
#include "clock_resources.h"

int main(int argc, char** argv) {
    return pmres::generatorMain(argc, argv, pmres::clockResources());
}
