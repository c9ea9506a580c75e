// The client's entry point; everything else lives in the libraries (see startup.h).
#include "startup.h"

int main(int argc, char **argv)
{
    return zen::runApplication(argc, argv);
}
