#pragma once
// The alert record the detail route receives as its extra object, as a QML value type, so that the
// screen declares it with its type (`required property newDownLoadData extra`).
#include "features/new_download/data/models/newdownload_response.h"

#include <QQmlEngine>

namespace zen::new_download {

struct NewDownLoadDataForeign {
    Q_GADGET
    QML_FOREIGN(zen::new_download::NewDownLoadData)
    QML_VALUE_TYPE(newDownLoadData)
};

} // namespace zen::new_download
