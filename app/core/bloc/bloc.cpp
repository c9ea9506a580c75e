#include "bloc.h"

namespace zen {

void BlocBase::close()
{
    if (m_closed)
        return;
    m_closed = true;
    onClose();
    Q_EMIT closedChanged();
}

} // namespace zen
