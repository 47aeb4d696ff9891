#include "app/boot/system_boot.h"

void SystemBoot::OnStep() { Complete(); }
