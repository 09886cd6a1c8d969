#pragma once

#include <QString>

class QProcessEnvironment;

#include <functional>
#include <memory>

class QWidget;
class TWebBrowserControl;

// The file name (without prefix and suffix) of the module that holds the web
// engine; it is one of the program's files (platform/AppPaths): beside the
// executable in a build tree, in the module folder once installed.
inline const QString kWebEngineModuleName = QStringLiteral("tabulon_web");

// Creates a web view inside parent, loading and starting the web engine on
// the first call. Before the engine starts, the process is prepared for it:
// as root the engine's sandbox is switched off (it refuses to run otherwise),
// and an OpenGL context for the engine to share is set up, so that the
// program need not create one at start-up; where OpenGL could only draw in
// software (OpenGLDrawsInSoftwareOnly), the engine draws without OpenGL and
// no OpenGL library is loaded for it.
// @return the view, or nullptr when no web engine can run here (the module,
// the engine's helper program or its resources are missing, or there is no
// screen); then reason, when given, says why.
std::unique_ptr<TWebBrowserControl> CreateWebBrowserControl(QWidget* parent, QString* reason = nullptr);

// @return whether the web engine could start here (without starting it): a
// screen, the engine's helper program and its resources; otherwise reason,
// when given, says why not.
bool WebEngineCanStart(QString* reason = nullptr);

// Begins loading the engine's libraries on a thread of their own, so that a
// web view comes sooner when it is asked for; whenLoaded, when given, runs on
// the user-interface thread once they are loaded (not when loading fails).
// @return false when the engine cannot start here.
bool PreloadWebEngine(std::function<void()> whenLoaded = {});

// @return whether OpenGL could only be a software rasteriser here, judged
// without loading an OpenGL driver: the environment asks for software drawing
// (Qt Quick's software back end, Qt's or Mesa's software OpenGL, a software
// driver of Mesa's, or the engine's GPU switched off), the devices folder
// (normally "/dev") holds no GPU, or the X server the program shows on offers
// no direct rendering (a virtual or remote display).
bool OpenGLDrawsInSoftwareOnly(const QProcessEnvironment& environment, const QString& devices);

// @return whether the web engine has been loaded into this process (a view was asked for).
bool WebEngineLoaded();
