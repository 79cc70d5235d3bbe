// Process entry of the runner.
#include "runner_main.h"

int main(int argc, char** argv)
{
    return nuvelo::RunnerMain(argc, argv);
}
