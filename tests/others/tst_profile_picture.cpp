// The profile picture chosen through the desktop's own file dialog, the chooser the client uses when
// the platform gives none: the student taps the picture through the window, and the test works the
// dialog through its widgets (the name box, its buttons, Esc). A chosen file is shown in the circle
// and travels with the next "Update"; a cancel shows "Failed to change image", after which the
// student chooses again. With ZEN_SCREENSHOT_DIR set, the profile with the new picture is saved.
#include "core/navigation/navigation.h"
#include "core/navigation/router.h"
#include "core/util/file_cache.h"
#include "injection_container.h"
#include "screen_driver.h"
#include "service_fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace zen;
using namespace Qt::StringLiterals;

class TestProfilePicture : public QObject, zen::test::SceneDriver {
    Q_OBJECT

    std::unique_ptr<zen::test::ServiceFixture> fx;
    std::unique_ptr<QQmlEngine> engine;
    QTemporaryDir dir;

    // The file dialog on show, once it is there.
    static QFileDialog *shownFileDialog()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QFileDialog *>(w); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    static int shownFileDialogs()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<QFileDialog *>(w) && w->isVisible();
        return n;
    }
    // Taps the picture through the window and waits for the one dialog it opens.
    QFileDialog *openChooser()
    {
        SceneDriver::click(inScreen(u"profilePicture"_s));
        QFileDialog *dialog = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((dialog = shownFileDialog()), 5000); }();
        if (dialog)
            [&] { QVERIFY(QTest::qWaitForWindowExposed(dialog)); }();
        return dialog;
    }
    // Chooses `path` as a person does: types it into the name box, then Enter or "Open".
    static void choose(QFileDialog *dialog, const QString &path, bool withButton)
    {
        auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
        QVERIFY(name);
        QTest::keyClicks(name, path);
        if (!withButton) {
            QTest::keyClick(name, Qt::Key_Return);
            return;
        }
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QPushButton *open = buttons->button(QDialogButtonBox::Open);
        QVERIFY(open && open->isEnabled());
        QTest::mouseClick(open, Qt::LeftButton);
    }
    // A picture file of one colour, and its bytes.
    QByteArray drawPicture(const QString &path, QColor colour)
    {
        QImage drawn(40, 40, QImage::Format_RGB32);
        drawn.fill(colour);
        if (!drawn.save(path, "PNG"))
            return {};
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The colour drawn at the centre of the profile's picture.
    QColor pictureCentre() const
    {
        QQuickItem *picture = inScreen(u"profilePicture"_s);
        const QImage frame = window->grabWindow();
        const QPointF c = picture->mapToScene(QPointF(picture->width() / 2, picture->height() / 2));
        return frame.pixelColor((c * frame.devicePixelRatio()).toPoint());
    }
    static bool near(QColor a, QColor b)
    {
        return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
    }

private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<zen::test::ServiceFixture>(10000);
        QVERIFY(fx->server->baseUrl().port() > 0);
        // No chooser given: the client's own, the desktop's file dialog.
        sl.reset();
        zen::init(
            PlatformServices{fx->prefs, fx->http, std::make_shared<zen::test::FixedDeviceInfo>(u"machine-0001"_s)});
        fx->prefs->setString(u"CACHED_USER"_s,
                             uR"({"id":"1001","email":"asha.verma@example.com","name":"Asha Verma"})"_s);
        QDir(GeneralFileCache::directory()).removeRecursively();
        setRouterFactory(&buildRouter);
        resetRouter();
        QVERIFY(openClient(engine, {.activate = true}));
        QTRY_VERIFY(screen() && settled());
        router().push(u"profile"_s);
        QTRY_VERIFY_WITH_TIMEOUT(onPage(u"profile"_s), 10000);
        QTRY_COMPARE(inScreen(u"profileLocationInput"_s)->property("text").toString(), u"Jaipur"_s);
        // The fetched picture is shown before the student picks another.
        QTRY_VERIFY(inScreen(u"profilePictureImage"_s)->property("source").toUrl().isLocalFile());
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QFileDialog *>(w))
                w->close();
        closeClient(engine);
        fx.reset();
    }

    void chooseWithTheFileDialog_data()
    {
        QTest::addColumn<QString>("firstAnswer"); // "enter", "open", "cancel" or "escape"
        QTest::newRow("the name typed, Enter") << "enter";
        QTest::newRow("the name typed, Open") << "open";
        QTest::newRow("Cancel, then a choice") << "cancel";
        QTest::newRow("Esc, then a choice") << "escape";
    }
    void chooseWithTheFileDialog()
    {
        QFETCH(QString, firstAnswer);
        const QString path = dir.filePath(u"chosen.png"_s);
        const QColor colour(0xE0, 0x40, 0x20);
        const QByteArray bytes = drawPicture(path, colour);
        QVERIFY(!bytes.isEmpty());
        QQuickItem *image = inScreen(u"profilePictureImage"_s);
        const QUrl fetched = image->property("source").toUrl();

        QFileDialog *dialog = openChooser();
        QVERIFY(dialog);
        QCOMPARE(shownFileDialogs(), 1);
        QCOMPARE(dialog->windowTitle(), u"Choose a picture"_s);
        // It opens on a folder that is there, with nothing typed into its name box.
        QVERIFY(QFileInfo(dialog->directory().path()).isDir());
        QCOMPARE(dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->text(), QString());
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);

        const bool cancelled = firstAnswer == "cancel"_L1 || firstAnswer == "escape"_L1;
        if (cancelled) {
            if (firstAnswer == "escape"_L1) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                QPushButton *cancel = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel);
                QVERIFY(cancel);
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
            QTRY_COMPARE(snackText(), u"Failed to change image"_s);
            QCOMPARE(shownFileDialogs(), 0);
            QCOMPARE(image->property("source").toUrl(), fetched);
            QCOMPARE(pageNames(), (QStringList{u"/root"_s, u"profile"_s}));
            // The student tries again.
            dialog = openChooser();
            QVERIFY(dialog);
            choose(dialog, path, true);
        } else {
            choose(dialog, path, firstAnswer == "open"_L1);
        }
        // The chosen file is shown, in its colour, and nothing says it failed.
        QTRY_COMPARE(image->property("source").toUrl(), QUrl::fromLocalFile(path));
        QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
        QTRY_VERIFY2(near(pictureCentre(), colour), qPrintable(pictureCentre().name()));
        QCOMPARE(shownFileDialogs(), 0);
        if (!cancelled)
            QCOMPARE(snackText(), QString());
        if (firstAnswer == "enter"_L1)
            snapshot(u"profile-new-picture"_s);

        // "Update" sends that file's bytes.
        fx->server->clearRequests();
        SceneDriver::click(inScreen(u"profileUpdate"_s));
        QTRY_COMPARE(snackText(), u"Profile updated successfully!"_s);
        const auto sent = fx->lastRequest(u"updateprofile"_s);
        const auto *file = sent.part(u"new_image"_s);
        QVERIFY(file);
        QCOMPARE(file->filename, std::optional<QString>(u"chosen.png"_s));
        QCOMPARE(file->data, bytes);
        QCOMPARE(int(fx->requestsTo(u"updateprofile"_s)), 1);
    }
};

QTEST_MAIN(TestProfilePicture)
#include "tst_profile_picture.moc"
