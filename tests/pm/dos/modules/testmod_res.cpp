// Writes the test module's resources: odd sizes, so that alignment shows.
#include "pm/pmwin.h"
#include "resource_file.h"

int main(int argc, char** argv) {
    return pmres::generatorMain(argc, argv,
                                {
                                    {RT_MENU, 7, {0x11, 0x22, 0x33}},
                                    {RT_DIALOG, 7, {0x44, 0x55, 0x66, 0x77, 0x88}},
                                    {RT_DIALOG, 9, {0x99}},
                                });
}
