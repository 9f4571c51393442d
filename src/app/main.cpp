#include "app/Program.h"
#include "platform/SdlPlatform.h"

int main() {
  kestrava::platform::SdlPlatform platform;
  kestrava::app::Program program(platform);
  program.Run();
}
