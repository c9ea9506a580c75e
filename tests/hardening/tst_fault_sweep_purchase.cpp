// The fault sweep over the endpoints of the purchase area (the cells are in tst_fault_sweep.cpp).
#include "tst_fault_sweep.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return zen::sweep::runFaultSweep(argc, argv, QStringLiteral("purchase"));
}
