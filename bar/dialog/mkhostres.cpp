// Writes the barhost program's resource file at build time.
#include "host_dialog_template.h"

int main(int argc, char** argv) {
    return pmres::generatorMain(argc, argv, barhost::hostResources());
}
