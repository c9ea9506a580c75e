// The shared course dropdown as the account and profile forms use it: the hint while nothing is
// chosen, no menu over an empty list, one entry per item in list order, the user's pick reported as a
// position while the shown choice follows the caller, and the look of the button and its menu.
#include "scene_services.h"

#include "qml_modules.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace zen;

class CourseDropdownTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;

    // A window with one dropdown named "dropdown" whose items and choice the window keeps, as a
    // form's holder does: `chosen` records the reported positions ("1;").
    bool show(const QByteArray &items, int selected = -1, const QByteArray &hint = "Select Course")
    {
        m_engine = std::make_unique<QQmlEngine>();
        registerQmlModules(*m_engine);
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Zenvaro.Shared\n"
                          "ApplicationWindow { id: win; width: 400; height: 600; visible: true; color: \"white\"\n"
                          "  property list<string> courses: " +
                              items + "\n  property int selected: " + QByteArray::number(selected) +
                              "\n  property string chosen\n"
                              "  Component.onCompleted: SizeConfig.init(width, height)\n"
                              "  CustomDropdownWidget { objectName: \"dropdown\"; x: 20; y: 20; width: 300\n"
                              "    hint: \"" +
                              hint +
                              "\"; items: win.courses; selectedIndex: win.selected\n"
                              "    onItemChosen: function(position) { win.chosen += position + \";\" } }\n}",
                          QUrl(QStringLiteral("file:///course_dropdown_test.qml")));
        m_window = qobject_cast<QQuickWindow *>(component.create());
        if (!m_window) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        return QTest::qWaitForWindowExposed(m_window);
    }

    QQuickItem *find(const QString &name) const
    {
        if (!m_window)
            return nullptr;
        if (auto *item = m_window->findChild<QQuickItem *>(name))
            return item;
        return findIn(m_window->contentItem(), name);
    }
    static QQuickItem *findIn(QQuickItem *item, const QString &name)
    {
        if (item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findIn(child, name))
                return found;
        return nullptr;
    }

    QQuickItem *dropdown() const { return find(QStringLiteral("dropdown")); }
    QObject *popup() const { return dropdown()->property("popup").value<QObject *>(); }
    bool popupOpen() const { return popup()->property("visible").toBool(); }
    QString shown() const { return find(QStringLiteral("dropdownText"))->property("text").toString(); }

    void clickOn(QQuickItem *item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

private Q_SLOTS:
    void init() { shelltest::registerSceneServices(); }

    void cleanup() { shelltest::closeScene(m_window, m_engine); }

    void emptyListShowsTheHintAndDoesNotOpen()
    {
        QVERIFY(show("[]"));
        QCOMPARE(shown(), QStringLiteral("Select Course"));
        clickOn(dropdown());
        QTest::qWait(50);
        QVERIFY(!popupOpen());

        // It opens once the list has items.
        m_window->setProperty("courses", QStringList{"Banking Exams", "SSC Exams"});
        QCOMPARE(shown(), QStringLiteral("Select Course"));
        clickOn(dropdown());
        QTRY_VERIFY(popupOpen());
    }

    void entriesFollowTheListAndReportPositions_data()
    {
        QTest::addColumn<int>("pick");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 2;
    }
    void entriesFollowTheListAndReportPositions()
    {
        QFETCH(int, pick);
        // Two equal titles: only the position tells them apart.
        QVERIFY(show(R"(["SSC Exams", "Railway Exams", "SSC Exams"])"));
        clickOn(dropdown());
        QTRY_VERIFY(popupOpen());
        const QStringList titles{"SSC Exams", "Railway Exams", "SSC Exams"};
        for (int i = 0; i < 3; ++i) {
            QTRY_VERIFY(find(QStringLiteral("dropdownItem%1").arg(i)));
            QQuickItem *entry = find(QStringLiteral("dropdownItem%1").arg(i));
            QCOMPARE(entry->property("text").toString(), titles[i]);
            QCOMPARE(entry->height(), 40.0);
        }
        QQuickItem *first = find(QStringLiteral("dropdownItem0"));
        QQuickItem *second = find(QStringLiteral("dropdownItem1"));
        QCOMPARE(second->mapToScene({0, 0}).y() - first->mapToScene({0, 0}).y(), 40.0);

        clickOn(find(QStringLiteral("dropdownItem%1").arg(pick)));
        QTRY_VERIFY(!popupOpen());
        QCOMPARE(m_window->property("chosen").toString(), QString::number(pick) + QLatin1Char(';'));
        // The caller has not taken the choice yet: the hint stays.
        QCOMPARE(shown(), QStringLiteral("Select Course"));
        QCOMPARE(dropdown()->property("currentIndex").toInt(), -1);

        m_window->setProperty("selected", pick);
        QCOMPARE(shown(), titles[pick]);
        QCOMPARE(dropdown()->property("currentIndex").toInt(), pick);
    }

    // The caller may change its choice by itself (a profile that arrives): the button follows, also
    // after the user has picked once.
    void choiceFollowsTheCaller()
    {
        QVERIFY(show(R"(["Banking Exams", "SSC Exams"])", 1));
        QCOMPARE(shown(), QStringLiteral("SSC Exams"));
        clickOn(dropdown());
        QTRY_VERIFY(popupOpen());
        clickOn(find(QStringLiteral("dropdownItem0")));
        QTRY_VERIFY(!popupOpen());
        m_window->setProperty("selected", 0);
        QCOMPARE(shown(), QStringLiteral("Banking Exams"));
        m_window->setProperty("selected", -1);
        QCOMPARE(shown(), QStringLiteral("Select Course"));
        m_window->setProperty("selected", 1);
        QCOMPARE(shown(), QStringLiteral("SSC Exams"));
        // A position outside the list shows the hint.
        m_window->setProperty("selected", 7);
        QCOMPARE(shown(), QStringLiteral("Select Course"));
    }

    void look()
    {
        QVERIFY(show(R"(["Banking Exams"])", -1, "Select a course with a name much too long to fit in the box"));
        QQuickItem *box = dropdown();
        QCOMPARE(box->property("topPadding").toReal(), 5.0);
        QCOMPARE(box->property("bottomPadding").toReal(), 5.0);
        QCOMPARE(box->property("leftPadding").toReal(), 10.0);
        QQuickItem *indicator = box->property("indicator").value<QQuickItem *>();
        QCOMPARE(indicator->width(), 30.0);
        QCOMPARE(indicator->height(), 30.0);
        QCOMPARE(box->property("rightPadding").toReal(), 40.0);
        QQuickItem *background = box->property("background").value<QQuickItem *>();
        QCOMPARE(background->property("color").value<QColor>(), QColor(0xF9, 0xF9, 0xF9));
        QCOMPARE(background->property("radius").toReal(), 10.0);
        QQuickItem *text = find(QStringLiteral("dropdownText"));
        QVERIFY(text->property("truncated").toBool()); // cut with an ellipsis

        // The menu: 20 px at its left, 5 px corners.
        clickOn(box);
        QTRY_VERIFY(popupOpen());
        QCOMPARE(popup()->property("leftPadding").toReal(), 20.0);
        QQuickItem *menuBackground = popup()->property("background").value<QQuickItem *>();
        QCOMPARE(menuBackground->property("radius").toReal(), 5.0);
    }

    // A long list: the menu stops at 0.3 of the screen height and shows its scroll bar.
    void longListScrolls()
    {
        QStringList many;
        for (int i = 0; i < 20; ++i)
            many << QStringLiteral("\"Course %1\"").arg(i);
        QVERIFY(show("[" + many.join(QLatin1Char(',')).toUtf8() + "]"));
        clickOn(dropdown());
        QTRY_VERIFY(popupOpen());
        QTRY_COMPARE(popup()->property("height").toReal(), 600 * 0.3);
        QQuickItem *bar = find(QStringLiteral("dropdownScrollBar"));
        QVERIFY(bar);
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->width(), 5.0);
        QCOMPARE(bar->property("policy").toInt(), int(Qt::ScrollBarAlwaysOn));
    }
};

QTEST_MAIN(CourseDropdownTest)
#include "tst_course_dropdown.moc"
