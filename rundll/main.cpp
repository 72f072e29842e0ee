// rundll.exe of this build's machines: the system program with the virtual card's driver built in.
#include "platform/rundll/run_dll.h"
#include "virtualcard/wave_driver.h"

int main(int argc, char** argv) {
    virtualcard::RegisterWaveDriver();
    return rundll::Run(argc, argv);
}
