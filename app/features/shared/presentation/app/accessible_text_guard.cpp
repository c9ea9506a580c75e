#include "accessible_text_guard.h"

#include <QAccessible>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquicktextinput_p.h>

namespace zen {
namespace {

// A text input whose echo mode hides its text shows bus readers only what is on screen.
class GuardedTextInputAccessible : public QAccessibleQuickItem {
public:
    explicit GuardedTextInputAccessible(QQuickTextInput *input) : QAccessibleQuickItem(input) { }

    QString text(QAccessible::Text kind) const override
    {
        if (hidesText()) {
            if (kind == QAccessible::Value)
                return shown();
            // Qt drops every name of a password field, in case it was taken from the text; the
            // screen's own name (ZTextField's `accessibleName`) tells nothing of the text.
            if (kind == QAccessible::Name) {
                const QString name = object()->property("accessibleName").toString();
                if (!name.isEmpty())
                    return name;
            }
        }
        return QAccessibleQuickItem::text(kind);
    }

    QString text(int startOffset, int endOffset) const override
    {
        if (!hidesText())
            return QAccessibleQuickItem::text(startOffset, endOffset);
        return shown().mid(startOffset, endOffset - startOffset);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return hidesText() ? QAccessibleTextInterface::textBeforeOffset(offset, type, start, end)
                           : QAccessibleQuickItem::textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return hidesText() ? QAccessibleTextInterface::textAfterOffset(offset, type, start, end)
                           : QAccessibleQuickItem::textAfterOffset(offset, type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return hidesText() ? QAccessibleTextInterface::textAtOffset(offset, type, start, end)
                           : QAccessibleQuickItem::textAtOffset(offset, type, start, end);
    }
    int characterCount() const override
    {
        return hidesText() ? int(shown().size()) : QAccessibleQuickItem::characterCount();
    }

private:
    QQuickTextInput *input() const { return static_cast<QQuickTextInput *>(object()); }
    bool hidesText() const { return input() && input()->echoMode() != QQuickTextInput::Normal; }
    // The masked text as drawn (nothing for a field that echoes nothing).
    QString shown() const { return input()->displayText(); }
};

QAccessibleInterface *guardedTextInput(const QString &, QObject *object)
{
    auto *input = qobject_cast<QQuickTextInput *>(object);
    if (!input || !QQuickItemPrivate::get(input)->isAccessible)
        return nullptr;
    // Every accessible text input gets the guard: the interface is kept for the object's life, and
    // a field may switch to a hiding echo mode later.
    return new GuardedTextInputAccessible(input);
}

} // namespace

void installAccessibleTextGuard()
{
    // Factories installed later are asked first, so this one comes before Qt Quick's own.
    static const bool installed = [] {
        QAccessible::installFactory(&guardedTextInput);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace zen
