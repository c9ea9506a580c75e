// The accessibility sweep over the routes of its study part (the routes are in a11y_sweep.cpp).
#include "a11y_sweep.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return zen::a11ysweep::runA11ySweep(argc, argv, QStringLiteral("study"));
}
