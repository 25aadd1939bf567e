// Writes the dialog tests' resources.
#include "pm/pmwin.h"
#include "resource_file.h"
#include "test_dialog_data.h"

// The resource holds the same template that the tests build in memory, under kTestDialogId.
int main(int argc, char** argv) {
    return pmres::generatorMain(
        argc, argv, {{RT_DIALOG, kTestDialogId, pmres::buildDialogTemplate(testDialogSpec())}});
}
