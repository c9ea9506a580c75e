#include "assets.h"

#include "core/log/log.h"

#include <QFontDatabase>
#include <QString>

namespace zen {

void loadFonts()
{
    static constexpr const char *fontFiles[] = {
        ":/assets/fonts/Montserrat-Regular.ttf", ":/assets/fonts/Montserrat-Italic.ttf",
        ":/assets/fonts/Montserrat-Medium.ttf",  ":/assets/fonts/Montserrat-SemiBold.ttf",
        ":/assets/fonts/Montserrat-Bold.ttf",    ":/assets/fonts/Montserrat-Black.ttf",
        ":/assets/fonts/Pacifico-Regular.ttf",
    };
    for (const char *file : fontFiles) {
        // A missing face is not fatal (the platform substitutes one), but the look is wrong,
        // so it is reported loudly rather than silently.
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0)
            qCCritical(lcApp) << "could not load the font" << file;
    }
}

} // namespace zen
