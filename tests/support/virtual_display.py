"""A virtual X display (Xvfb) for the scripts that drive the real program.

    with VirtualDisplay(dpi=96) as display:
        env["DISPLAY"] = display.name

Xvfb picks the display number itself (-displayfd) and reports it only once it
accepts connections, so two scripts starting at the same moment can never
choose the same number, and nobody has to poll for its socket. The server
never resets: by default Xvfb starts over whenever its last client leaves,
and drops a client that connects in that moment, so a helper that looks at
the display just before the program starts (xdotool, the accessibility bus
launcher) would now and then leave the program without a display. Leaving the
block stops the server and reaps it, whatever ended the block; and should the
script itself be killed, the kernel stops the server with it.
"""
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time


class DisplayError(RuntimeError):
    """Xvfb did not start, or did not say which display it took."""


class VirtualDisplay:
    def __init__(self, width=1280, height=800, depth=24, dpi=None, start_seconds=10):
        self.screen = "%dx%dx%d" % (width, height, depth)
        self.dpi = dpi
        self.start_seconds = start_seconds
        self.process = None
        self.log = None
        self.number = None

    @property
    def name(self):
        """@return the value for DISPLAY, such as ":3"."""
        return ":%d" % self.number

    def start(self):
        """Starts the server and waits until it accepts connections; raises DisplayError when it does not."""
        read_end, write_end = os.pipe()
        command = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp",
                   "-noreset"]
        if self.dpi:
            command += ["-dpi", str(self.dpi)]
        # The death signal survives the exec, so a script killed by a timeout
        # (SIGKILL, which no finally block sees) does not leave its server behind.
        if shutil.which("setpriv"):
            command = ["setpriv", "--pdeathsig", "TERM", "--"] + command
        # A file, not a pipe: a pipe nobody reads would stop a chatty server once full.
        self.log = tempfile.TemporaryFile()
        try:
            self.process = subprocess.Popen(command, pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=self.log)
        except OSError as error:
            os.close(read_end)
            self.log.close()
            raise DisplayError("Xvfb could not be started: %s" % error) from error
        finally:
            os.close(write_end)
        try:
            self.number = self._read_number(read_end)
        except BaseException:
            self.stop()
            raise
        finally:
            os.close(read_end)
        return self

    def _read_number(self, fd):
        text = b""
        deadline = time.monotonic() + self.start_seconds
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise DisplayError("Xvfb did not report a display within %g seconds" % self.start_seconds)
            chunk = os.read(fd, 64)
            if not chunk:
                raise DisplayError("Xvfb ended before it took a display: " + self._stderr_tail())
            text += chunk
        try:
            return int(text)
        except ValueError:
            raise DisplayError("Xvfb reported %r instead of a display number" % text) from None

    def _stderr_tail(self):
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            pass
        self.log.seek(0)
        return self.log.read().decode(errors="replace").strip()[-500:] or "(no message)"

    def stop(self):
        """Ends the server and reaps it; safe to call more than once."""
        process, self.process = self.process, None
        if process is None:
            return
        if process.poll() is None:
            # SIGTERM lets Xvfb remove its lock file and socket; SIGKILL only when it does not end.
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.log.close()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False
