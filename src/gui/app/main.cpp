#include "core/platform/Fonts.h"
#include "core/platform/Heap.h"
#include "core/platform/QtTranslations.h"
#include "core/platform/ShownWindowsAccessible.h"
#include "core/platform/Version.h"
#include "core/table/ElementDataPreload.h"
#include "gui/app/HiddenWindows.h"
#include "gui/app/MainWindow.h"
#include "gui/app/TimingProbe.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {
// The latest moment for the hidden windows when the main window is not
// painted at all (started minimised, for example).
constexpr int kHiddenWindowsLatestMs = 1000;

constexpr int kStartWindow = -1;
constexpr int kExitUsageError = 2;

const char kUsage[] =
    "Aufruf: tabulon [--help | --version]\n"
    "\n"
    "Tabulon zeigt das Periodensystem der Elemente. Ohne Argument öffnet es\n"
    "sein Fenster.\n"
    "\n"
    "  --help      diese Hilfe zeigen\n"
    "  --version   die Version zeigen\n";

// The program takes no arguments besides the two that answer without a
// window; nothing given here reaches Qt's own option parsing.
// @return the exit code when the program is to end at once, or kStartWindow.
int handleCommandLine(int argc, char** argv)
{
    if (argc <= 1)
        return kStartWindow;
    const bool version = std::strcmp(argv[1], "--version") == 0;
    const bool help = std::strcmp(argv[1], "--help") == 0;
    if (argc == 2 && version) {
        std::printf("Tabulon %s\n", kTabulonVersion);
        return 0;
    }
    if (argc == 2 && help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const char* unexpected = version || help ? argv[2] : argv[1];
    std::fprintf(stderr, "tabulon: unbekanntes Argument \"%s\"\n\n%s", unexpected, kUsage);
    return kExitUsageError;
}

// The program's icon, read as what it is, PNG: left to find the format itself,
// the image reader would load every image format plug-in and the libraries
// behind them, only to find that none of them is needed. The pictures are
// kept unpremultiplied, the form the window system takes icons in, so that
// no window converts them again when it is created. Windows hand the window
// system sizes up to 128 pixels only, so the largest picture stays unread.
std::vector<QImage> readApplicationIcon()
{
    std::vector<QImage> sizes;
    for (const int size : {16, 32, 48, 64, 128}) {
        QImageReader reader(QStringLiteral(":/icons/hicolor/%1x%1/apps/de.tabulon.Tabulon.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        if (const QImage image = reader.read(); !image.isNull())
            sizes.push_back(image.convertToFormat(QImage::Format_ARGB32));
    }
    return sizes;
}

// Runs an action before the first press of a mouse button or a key reaches
// any window, and then no more.
class TBeforeFirstInput final : public QObject {
public:
    explicit TBeforeFirstInput(std::function<void()> action) : m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (m_action && (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)) {
            const std::function<void()> action = std::exchange(m_action, nullptr);
            QCoreApplication::instance()->removeEventFilter(this);
            action();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

QIcon toIcon(const std::vector<QImage>& sizes)
{
    QIcon icon;
    for (const QImage& image : sizes)
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    return icon;
}
}

int main(int argc, char** argv)
{
    if (const int exitCode = handleCommandLine(argc, argv); exitCode != kStartWindow)
        return exitCode;
    shareHeapsAmongThreads();
    startReadingFontConfiguration();
    // The element data need nothing of the application, so they are read while
    // it connects to the display; the table loads from what was read.
    const TElementDataPreload elementData;
    QApplication app(argc, argv);
    // The first window connects the accessibility bridge to the session bus,
    // which may first have to be looked for or started; that happens here,
    // beside the building of the window, which then finds the connection made.
    const std::jthread sessionBus([] { QDBusConnection::sessionBus(); });
    QApplication::setApplicationName(QStringLiteral("Tabulon"));
    QApplication::setApplicationVersion(QLatin1String(kTabulonVersion));
    QApplication::setDesktopFileName(QStringLiteral("de.tabulon.Tabulon"));
    installShownWindowsAccessible();
    // Qt's standard dialogs and buttons, and the web view's own texts, speak
    // German where the translations are installed.
    const std::unique_ptr<QTranslator> qtTranslator = installQtTranslations();
    const std::unique_ptr<QTranslator> webEngineTranslator = installWebEngineTranslations();
    registerApplicationFonts();
    // The icon is read while the window is built. Every window shows it; the
    // load-progress window, gone before the table is drawn, goes without, as
    // handing a window its icon costs more than the rest of that window. The
    // reading starts once the font configuration is read: one thread after
    // the other, they share their memory.
    std::future<std::vector<QImage>> iconSizes = std::async(std::launch::async, readApplicationIcon);
    QApplication::setFont(windowFont());

    // The main window, which loads the table while the load-progress window
    // shows, is the only one shown. The others stay hidden until they are
    // asked for; they are created right after the table's first paint, which
    // they would otherwise hold up by more than the table takes.
    TfrmMain frmMain;
    if (timing::enabled())
        new TTimingProbe(frmMain);
    const QIcon icon = toIcon(iconSizes.get());
    frmMain.setWindowIcon(icon);
    std::unique_ptr<THiddenWindows> hiddenWindows;
    const auto createHiddenWindows = [&] {
        if (hiddenWindows)
            return;
        returnLargeBlocksToTheSystem();
        QApplication::setWindowIcon(icon);
        hiddenWindows = std::make_unique<THiddenWindows>(frmMain);
    };
    QObject::connect(
        &frmMain, &TfrmMain::tablePainted, &frmMain,
        [&] { QTimer::singleShot(0, &frmMain, createHiddenWindows); }, Qt::SingleShotConnection);
    QTimer::singleShot(kHiddenWindowsLatestMs, &frmMain, createHiddenWindows);
    // A click or a key can come before the table is first painted, on a busy
    // machine; whatever it opens must find the windows there.
    TBeforeFirstInput beforeFirstInput(createHiddenWindows);
    app.installEventFilter(&beforeFirstInput);

    frmMain.show();
    if (timing::enabled() && frmMain.windowHandle())
        new TResizeProbe(frmMain);
    const int result = QApplication::exec();
    hiddenWindows.reset();
    return result;
}
