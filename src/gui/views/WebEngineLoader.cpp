#include "gui/views/WebEngineLoader.h"

#include "core/platform/AppPaths.h"
#include "core/platform/Timing.h"
#include "gui/views/WebBrowserControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStringList>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#if QT_CONFIG(opengl)
#include <QOpenGLContext>
// Exported by QtGui for the web engine's sake and declared only in its
// private headers; it is the one way to give the engine a context to share
// after the application object exists.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
#endif

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#include <dlfcn.h>
#define TABULON_ASK_X_SERVER 1
#endif

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TABULON_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TABULON_ADDRESS_SANITIZER)
// Qt WebEngine is not built with the sanitizer: Chromium frees some objects
// through a sized delete of their base, which the sanitizer would report, and
// what the engine leaves behind at the end of the process is its own.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\nleak:libudev.so\n";
}
#endif

namespace {
// @return true when the file exists in one of the folders.
bool existsInOneOf(const QStringList& folders, const QString& fileName)
{
    for (const QString& folder : folders)
        if (QFileInfo::exists(folder + QLatin1Char('/') + fileName))
            return true;
    return false;
}

// The engine ends the whole process when it misses its helper program or its
// resources, so they are looked for first, in (a part of) the places where
// the engine itself looks. A variable that names a place makes the engine
// look there only.
QString missingEngineFiles()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (helper.isEmpty() ? !existsInOneOf({QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath),
                                           QLibraryInfo::path(QLibraryInfo::BinariesPath), appDir},
                                          QStringLiteral("QtWebEngineProcess"))
                         : !QFileInfo::exists(helper))
        return QStringLiteral("the web engine's helper program QtWebEngineProcess is missing");

    const QString resources = qEnvironmentVariable("QTWEBENGINE_RESOURCES_PATH");
    const QString dataDir = QLibraryInfo::path(QLibraryInfo::DataPath);
    const QStringList resourceFolders = resources.isEmpty()
        ? QStringList{dataDir + QStringLiteral("/resources"), dataDir, appDir}
        : QStringList{resources};
    if (!existsInOneOf(resourceFolders, QStringLiteral("qtwebengine_resources.pak")))
        return QStringLiteral("the web engine's resources (qtwebengine_resources.pak) are missing");
    return {};
}

// @return whether the variable holds one of Mesa's words for "yes": any
// value but "0", "n", "no", "f" and "false".
bool mesaSwitchOn(const QProcessEnvironment& environment, const QString& name)
{
    if (!environment.contains(name))
        return false;
    const QString value = environment.value(name).trimmed().toLower();
    return value != QLatin1String("0") && value != QLatin1String("n") && value != QLatin1String("no")
        && value != QLatin1String("f") && value != QLatin1String("false");
}

bool softwareDrawingAskedFor(const QProcessEnvironment& environment)
{
    const QString software = QStringLiteral("software");
    if (environment.value(QStringLiteral("QT_QUICK_BACKEND")) == software
        || environment.value(QStringLiteral("QMLSCENE_DEVICE")) == software
        || environment.value(QStringLiteral("QT_OPENGL")) == software)
        return true;
    if (mesaSwitchOn(environment, QStringLiteral("LIBGL_ALWAYS_SOFTWARE")))
        return true;
    const QString driver = environment.value(QStringLiteral("GALLIUM_DRIVER"));
    if (driver == QLatin1String("llvmpipe") || driver == QLatin1String("softpipe") || driver == QLatin1String("swr"))
        return true;
    return environment.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"))
        .split(QLatin1Char(' '), Qt::SkipEmptyParts)
        .contains(QStringLiteral("--disable-gpu"));
}

// Mesa's drivers reach a GPU through the kernel's DRM nodes, NVIDIA's own
// driver through its control node; without either, OpenGL is a rasteriser.
bool gpuDeviceIn(const QString& devices)
{
    const QStringList nodes = QDir(devices + QStringLiteral("/dri"))
                                  .entryList({QStringLiteral("card*"), QStringLiteral("renderD*")},
                                             QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    return !nodes.isEmpty() || QFileInfo::exists(devices + QStringLiteral("/nvidiactl"));
}

// A virtual or remote X server (Xvfb, a VNC server) offers none of the
// extensions through which OpenGL reaches a GPU, and GLX then rasterises in
// software. The question costs one round trip per extension. The X library
// is already in the process when Qt shows on X; the program does not link it.
bool xServerRendersDirectly()
{
#ifdef TABULON_ASK_X_SERVER
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!connection || !library)
        return true;
    const auto query = reinterpret_cast<decltype(&xcb_query_extension)>(dlsym(library, "xcb_query_extension"));
    const auto reply = reinterpret_cast<decltype(&xcb_query_extension_reply)>(
        dlsym(library, "xcb_query_extension_reply"));
    bool direct = !query || !reply;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        if (direct)
            break;
        xcb_query_extension_reply_t* answer =
            reply(connection, query(connection, uint16_t(qstrlen(extension)), extension), nullptr);
        direct = answer && answer->present;
        std::free(answer);
    }
    dlclose(library);
    return direct;
#else
    return true;
#endif
}

// Even without a context, the engine's start creates an offscreen surface,
// and on X11 that loads Qt's GLX integration, which loads the OpenGL driver
// (Mesa's software rasteriser with its compiler, tens of megabytes) only to
// choose a configuration. Qt picks that integration the first time anything
// asks for OpenGL, which nothing of the program does before the engine
// starts; with none chosen, the surface is a plain hidden window. A choice
// of the user's stays.
#if QT_CONFIG(opengl)
void keepQtOffOpenGL()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}
#endif

void prepareEngineStart()
{
    // The engine's sandbox cannot run as root; ordinary users keep it.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#if QT_CONFIG(opengl)
    if (!QOpenGLContext::globalShareContext()) {
        // The engine asks for the context whatever it draws with, and one
        // that is not valid tells it to draw without OpenGL, in software.
        // That is what a software rasteriser would do, only slower and after
        // loading it; a GPU's context is worth its start for the engine's
        // compositing. The context is never freed: the engine may use it
        // until the end.
        auto* context = new QOpenGLContext();
        if (!OpenGLDrawsInSoftwareOnly(QProcessEnvironment::systemEnvironment(), QStringLiteral("/dev")))
            context->create();
        else
            keepQtOffOpenGL();
        qt_gl_set_global_share_context(context);
    }
#endif
}

TCreateWebBrowserControl g_create = nullptr;

// What the engine's libraries need of Qt beyond what the program has loaded,
// in the order they depend on each other. Should one be missing, loading the
// module reports it.
const char* const kQtLibrariesUnderTheEngine[] = {"Qt6Network", "Qt6OpenGL",       "Qt6Qml",        "Qt6QmlModels",
                                                  "Qt6Quick",   "Qt6QuickWidgets", "Qt6PrintSupport", "Qt6WebChannel",
                                                  "Qt6Positioning"};

// The module's libraries are large; the linker's work on them takes a good
// part of a first link's time, and none of it needs the user-interface
// thread, so it runs on a thread of its own while the window comes up. The
// engine's own start stays on the user-interface thread.
struct ModuleLoad {
    std::mutex lock;
    std::condition_variable done;
    bool started = false;
    bool finished = false;
    bool ok = false;
    QString error;
    std::vector<std::function<void()>> whenLoaded;
};

ModuleLoad& moduleLoad()
{
    static ModuleLoad load;
    return load;
}

QString modulePath()
{
    return findProgramFile(QStringLiteral("lib") + kWebEngineModuleName + QStringLiteral(".so"));
}

// @return why the engine cannot run here, or an empty text.
QString reasonNotToStart()
{
    if (!QGuiApplication::primaryScreen())
        return QStringLiteral("there is no screen to show web pages on");
    return missingEngineFiles();
}

void awaitModuleLoad()
{
    ModuleLoad& load = moduleLoad();
    std::unique_lock<std::mutex> guard(load.lock);
    load.done.wait(guard, [&load] { return load.finished; });
}

void startModuleLoad()
{
    ModuleLoad& load = moduleLoad();
    {
        const std::lock_guard<std::mutex> guard(load.lock);
        if (load.started)
            return;
        load.started = true;
    }
    // The engine takes what it needs of the process's set-up when its
    // libraries are loaded, so that comes first.
    prepareEngineStart();
    timing::report("web-prepared-monotonic-ms", double(timing::nowNs()) / 1e6);
    // Qt's own libraries under the engine set up their modules when they are
    // loaded, which must happen on the user-interface thread; they are small.
    // The engine's libraries themselves only register what they hold.
    for (const char* library : kQtLibrariesUnderTheEngine) {
        QLibrary qt(QLatin1String(library), QT_VERSION_MAJOR);
        qt.setLoadHints(QLibrary::PreventUnloadHint);
        qt.load();
    }
    timing::report("web-qt-loaded-monotonic-ms", double(timing::nowNs()) / 1e6);
    // The application must not end while the thread still loads or posts
    // to it: its end waits for the load.
    qAddPostRoutine(awaitModuleLoad);
    std::thread([path = modulePath()] {
        // Loading the module loads the engine's libraries; it stays loaded,
        // as the engine cannot be unloaded.
        QLibrary module(path);
        module.setLoadHints(QLibrary::PreventUnloadHint);
        const bool ok = module.load();
        ModuleLoad& load = moduleLoad();
        {
            const std::lock_guard<std::mutex> guard(load.lock);
            load.finished = true;
            load.ok = ok;
            if (!ok)
                load.error = module.errorString();
            for (auto& callback : load.whenLoaded)
                if (ok)
                    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(callback), Qt::QueuedConnection);
            load.whenLoaded.clear();
        }
        load.done.notify_all();
    }).detach();
}

TCreateWebBrowserControl loadEngineModule(QString* reason)
{
    if (g_create)
        return g_create;
    if (const QString why = reasonNotToStart(); !why.isEmpty()) {
        *reason = why;
        return nullptr;
    }
    startModuleLoad();
    ModuleLoad& load = moduleLoad();
    {
        std::unique_lock<std::mutex> guard(load.lock);
        load.done.wait(guard, [&load] { return load.finished; });
        if (!load.ok) {
            *reason = load.error;
            return nullptr;
        }
    }
    timing::report("web-module-loaded-monotonic-ms", double(timing::nowNs()) / 1e6);
    QLibrary module(modulePath());
    module.setLoadHints(QLibrary::PreventUnloadHint);
    g_create = reinterpret_cast<TCreateWebBrowserControl>(module.resolve(kCreateWebBrowserControlSymbol));
    if (!g_create)
        *reason = module.errorString();
    return g_create;
}
}  // namespace

std::unique_ptr<TWebBrowserControl> CreateWebBrowserControl(QWidget* parent, QString* reason)
{
    QString ignored;
    const TCreateWebBrowserControl create = loadEngineModule(reason ? reason : &ignored);
    if (!create)
        return nullptr;
    return std::unique_ptr<TWebBrowserControl>(create(parent));
}

bool WebEngineCanStart(QString* reason)
{
    if (g_create)
        return true;
    const QString why = reasonNotToStart();
    if (reason)
        *reason = why;
    return why.isEmpty();
}

bool PreloadWebEngine(std::function<void()> whenLoaded)
{
    if (!WebEngineCanStart())
        return false;
    ModuleLoad& load = moduleLoad();
    bool call = false;
    {
        const std::lock_guard<std::mutex> guard(load.lock);
        if (load.finished)
            call = load.ok;
        else if (whenLoaded)
            load.whenLoaded.push_back(std::move(whenLoaded));
    }
    startModuleLoad();
    if (call && whenLoaded)
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(whenLoaded), Qt::QueuedConnection);
    return true;
}

bool OpenGLDrawsInSoftwareOnly(const QProcessEnvironment& environment, const QString& devices)
{
    return softwareDrawingAskedFor(environment) || !gpuDeviceIn(devices) || !xServerRendersDirectly();
}

bool WebEngineLoaded()
{
    return g_create != nullptr;
}
