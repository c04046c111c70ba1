#include "app/CPlankoraApp.h"

namespace
{
// The one program object, made before the toolkit starts, as the framework expects.
CPlankoraApp theApp;
} // namespace

int main(int argc, char* argv[])
{
    return AfxWinMain(argc, argv);
}
