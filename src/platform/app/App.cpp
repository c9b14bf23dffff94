/*
 * Runs one session of the program, from the command line to the exit code. runMain parses the
 * arguments and runApp picks between help, the data check and an App, whose run() builds services,
 * window, store, engine and console in that order, opens the start scene and then enters a
 * benchmark, a script or play. All three advance the game through step(), which passes window
 * events on and runs one engine frame. The hook table is shared by reference, so hooks are looked
 * up when they are used and not when the callbacks are made.
 */
#include "platform/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "platform/audio/AudioSetup.h"
#include "platform/audio/SoundBankCache.h"
#include "platform/console/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLibrary.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefStore.h"
#include "platform/system/DesktopServices.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/AppHooks.h"
#include "platform/window/Window.h"

namespace colossal {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Tries the built-in directory, then the share folder beside the running binary: for
// /opt/x/bin/game and the id "game" that is /opt/x/share/game/data. A path is returned in every
// case, so the result may name a directory that does not exist.
std::string findDataDir(const std::string& builtIn, const std::string& appId) {
    std::error_code ec;
    if (!builtIn.empty() && fs::is_directory(builtIn, ec)) return builtIn;
    // The error_code overload reports a failed read through ec instead of throwing, and the
    // installed location is then skipped.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = (exe.parent_path() / ".." / "share" / appId / "data").lexically_normal();
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    // Neither directory was found, so the built-in path goes back as it came, and later messages
    // can name it.
    return builtIn;
}

// Returns the process exit code: 1 after printing each error on its own line, or 0 with a count of
// the .json files found at any depth.
int checkData(const std::string& dataDir) {
    SceneLibrary library(dataDir);
    std::vector<std::string> errors = library.checkAll();
    for (const std::string& e : errors) std::cout << e << "\n";
    if (!errors.empty()) return 1;
    int files = 0;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dataDir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") ++files;
    std::cout << "data ok: " << files << " files\n";
    return 0;
}

// The value at fraction p of the sorted samples (nearest rank).
double percentile(std::vector<double> v, double p) {
    // The samples are taken by value because the sort would otherwise disturb the caller's frame
    // order, which slowFrames and the update times depend on.
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // With 10 samples, p = 0.5 gives rank 5 and so index 4, and p = 0.99 gives ceil(9.9) = 10, the
    // largest. The clamp below keeps p = 0 from reaching index -1.
    size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// Taken while the program starts (static initialisation), for the time to the first frame.
const Clock::time_point kProcessStart = Clock::now();

// One session of the game. It keeps references to the options and the wiring, so both must outlive
// it, and it owns everything else it makes.
class App {
public:
    App(const AppOptions& options, std::string dataDir, const AppWiring& wiring)
        : o_(options), dataDir_(std::move(dataDir)), wiring_(wiring) {
        // An offscreen run takes the window hooks too, because it also has a Window and renders.
        // They are installed before run(), so the service callbacks and the engine setup find them
        // filled in.
        auto install =
            o_.mode == AppOptions::Mode::Headless ? wiring_.installHeadlessHooks : wiring_.installWindowHooks;
        if (install) install(hooks_);
    }

    // Each step relies on the ones before it: the engine is given the store and services, the
    // console needs the engine, and the context needs all of them. The early returns come before
    // the engine exists, so no onWindow or onClose hook has run by then.
    int run() {
        makeServices();
        if (o_.mode != AppOptions::Mode::Headless && !makeWindow()) return 1;
        // Only once the game can run: a start that gives up (no display) leaves no store behind.
        if (!openStore()) return 1;
        engine_ = std::make_unique<Engine>(dataDir_);
        // Services first: a facility may reach for them when it is made.
        engine_->prefs = prefs_.get();
        engine_->services = services_.get();
        // The engine learns from this whether there is a window to render to; it is false for
        // headless runs only, since the other modes have returned by now if the window failed.
        engine_->rendering = window_ != nullptr;
        if (wiring_.installSystems) wiring_.installSystems(*engine_);
        // The sound bank is synthesised here; headless runs get the silent backend that reports events.
        installAudio(*engine_, o_.mode == AppOptions::Mode::Headless, dataDir_, defaultCacheDir(id().id));
        console_ = std::make_unique<Console>(*engine_,
                                             [](const std::string& line) { std::cout << line << std::endl; });
        // Lets console commands advance the game by the same step() as play does; the result is
        // false once the game is ending.
        console_->step = [this] { return step(); };
        AppHooks& hooks = hooks_;
        if (window_)
            console_->screenshot = [this](const std::string& file, std::string* why) {
                auto& shot = hooks_.screenshot;  // looked up late: the renderer may set it on attach
                if (shot) return shot(file, why);
                *why = "no renderer is installed to take screenshots";
                return false;
            };
        if (auto* ui = engine_->system<UiSystem>(); ui && window_)
            ui->setScreenSize(window_->width(), window_->height());
        // The context is filled late because it holds references to the engine and console. Its
        // window pointer is null in a headless run, where the onWindow hooks are called as well.
        context_.emplace(AppContext{*engine_, window_.get(), *console_, id().title, id().id});
        for (auto& h : hooks.onWindow) h(*context_);
        // Stays 1 if the start scene cannot be opened; the onClose hooks below still run in that
        // case, matching the onWindow calls above.
        int rc = 1;
        if (openStartScene()) {
            last_ = Clock::now();
            // A benchmark goes before a script because bench() runs the script itself as its
            // setup.
            rc = o_.benchFrames > 0 ? bench() : !o_.script.empty() ? runScript() : play();
        }
        for (auto& h : hooks.onClose) h(*context_);
        return rc;
    }

private:
    bool windowed() const { return o_.mode == AppOptions::Mode::Windowed; }
    const AppIdentity& id() const { return wiring_.identity; }
    std::string who() const { return id().id + ": "; }

    // Turns an exception from opening the store into a message and false, so that run() can return
    // 1. A warning alone does not stop the start.
    bool openStore() {
        std::string path = o_.prefs.empty() ? defaultPrefsPath(id().id) : o_.prefs;
        try {
            std::string warning;
            prefs_ = openPrefStore(path, &warning);
            if (!warning.empty()) std::cerr << "warning: " << warning << "\n";
            return true;
        } catch (const std::exception& e) {
            std::cerr << who() << "cannot open the saved progress: " << e.what() << "\n";
            return false;
        }
    }

    void makeServices() {
        // Scripts and benchmarks repeat exactly; only windowed play draws a fresh seed.
        auto clockSeed =
            static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
        // The optional is tested and not its value, so an explicit seed of 0 is honoured.
        // Offscreen runs share the fixed seed 1 with headless ones.
        std::uint32_t seed = o_.seed ? *o_.seed : windowed() ? clockSeed : 1u;
        if (windowed()) {
            services_ = std::make_unique<DesktopServices>(seed, o_.date);
            services_->onKeepAwake = [](bool on) { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); };
        } else {
            services_ = std::make_unique<BasicServices>(seed, o_.date);
        }
        // The window is made after the services, so the pointer is tested at each call and not
        // captured here.
        services_->onVsync = [this](bool on) {
            if (window_) window_->setVsync(on);
        };
        services_->onQuality = [this](int level) {
            if (auto& apply = hooks_.quality) apply(level);
        };
    }

    // On failure the message depends on the mode: windowed play is pointed to both other modes,
    // while an offscreen run can only fall back to headless.
    bool makeWindow() {
        std::string why;
        window_ = Window::create(o_.mode == AppOptions::Mode::Offscreen, o_.width, o_.height, &why);
        if (window_) {
            window_->setTitle(id().title);
            return true;
        }
        if (windowed())
            std::cerr << who() << "no display to open a window on (" << why << ").\n"
                      << "Run with --offscreen to render without a window, or --headless to run without "
                         "rendering.\n";
        else
            std::cerr << who() << "cannot render offscreen (" << why << "). Try --headless.\n";
        return false;
    }

    // Chooses the start scene by build index or name. Text that parses as an integer is taken as
    // an index, so a scene whose name is a plain number cannot be reached by name here.
    bool openStartScene() {
        SceneLibrary& library = engine_->library();
        bool requested;
        if (o_.start.empty()) {
            if (library.count() == 0) return true;  // nothing to start; a script may load a file
            requested = engine_->loadScene(0);
        } else if (auto index = parseInteger(o_.start)) {
            // The range is tested before the cast, so a huge number is refused and not cut down to
            // a valid index.
            requested =
                *index >= 0 && *index < library.count() && engine_->loadScene(static_cast<int>(*index));
        } else {
            requested = engine_->loadScene(o_.start);
        }
        if (!requested) {
            std::cerr << who() << "cannot open the start scene "
                      << (o_.start.empty() ? std::string("(build index 0)") : "\"" + o_.start + "\"") << "\n";
            return false;
        }
        // Carries out the requested switch now, before any frame, so that bench() can test for a
        // scene and a script starts in it.
        engine_->applyPendingSwitch();
        return true;
    }

    // The game ends for two reasons: the window sent Quit, or something asked the services to
    // quit. The console's own quit request is separate and is tested by the script loops.
    bool ending() const { return closing_ || services_->quitRequested(); }

    // One frame: the window's events, then the engine (which renders when there is a window).
    bool step() {
        if (window_) {
            AppHooks& hooks = hooks_;
            for (const PlatformEvent& ev : window_->poll()) {
                bool consumed = false;
                // The assignment inside the condition is intended: the first hook that consumes
                // the event stops the later ones from seeing it.
                for (auto& h : hooks.onEvent)
                    if ((consumed = h(*context_, ev))) break;
                // Tested before the consumed check, so a hook that swallows a Quit event cannot
                // keep the window open.
                if (ev.type == PlatformEvent::Type::Quit) closing_ = true;
                // The input facility keeps keys and gamepads and hands pointers on to the UI.
                if (consumed) continue;
                // With an input system the event is queued there and the UI is not called from
                // here; handing it to both would deliver pointers twice.
                if (auto* in = engine_->system<InputSystem>())
                    in->queueEvent(ev);
                else if (auto* ui = engine_->system<UiSystem>())
                    ui->handle(ev);
            }
        }
        // Headless and offscreen frames use the fixed frame time however long they really take,
        // which keeps scripts repeatable; only windowed play follows the clock.
        double dt = o_.frameDt;
        if (windowed()) {
            Clock::time_point now = Clock::now();
            dt = std::chrono::duration<double>(now - last_).count();
            last_ = now;
        }
        engine_->frame(dt);
        return !ending();
    }

    // The script's lines: the file, or standard input for "-"; null (and a message) when unreadable.
    std::istream* openScript(std::ifstream& file) {
        // The result points either to std::cin or to the caller's file, so that file must live as
        // long as the stream is read.
        if (o_.script == "-") return &std::cin;
        file.open(o_.script);
        if (file) return &file;
        std::cerr << who() << "cannot read the script " << o_.script << "\n";
        return nullptr;
    }

    int runScript() {
        std::ifstream file;
        std::istream* in = openScript(file);
        if (!in) return 1;
        std::string line;
        // The end conditions come before getline, so no further line is read, or waited for on
        // standard input, once the game is over.
        while (!ending() && !console_->quitRequested() && std::getline(*in, line))
            if (auto answer = console_->execute(line)) std::cout << *answer << std::endl;
        // Fixed before play() below, so what the player later types into the console does not
        // change the exit code.
        int rc = console_->failedExpects() > 0 ? 1 : 0;
        // A window stays open for play after its script, unless the script ended the game.
        if (windowed() && !console_->quitRequested()) play();
        return rc;
    }

    int play() {
        // Without a window there is nobody to play, so a run with neither script nor benchmark
        // does a single frame and succeeds.
        if (!windowed()) {
            step();
            return 0;
        }
        // Restarts the clock so that time spent on loading or on a script is not counted in the
        // first frame's dt.
        last_ = Clock::now();
        while (step()) {
        }
        return 0;
    }

    // The frame times of n frames.
    std::vector<double> timeFrames(int n, std::vector<double>* renderMs = nullptr) {
        AppHooks& hooks = hooks_;
        std::vector<double> frameMs;
        frameMs.reserve(n);
        // The result of step() is ignored, so exactly n frames are timed even if the game asks to
        // quit. Render times are added once per frame and so share their index with frameMs.
        for (int i = 0; i < n; ++i) {
            Clock::time_point t0 = Clock::now();
            step();
            const Clock::time_point t1 = Clock::now();
            // A default time_point means that no frame has been timed yet, so later calls leave
            // the first frame's end alone.
            if (firstFrameEnd_ == Clock::time_point{}) firstFrameEnd_ = t1;
            frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            if (renderMs && hooks.renderMs) renderMs->push_back(hooks.renderMs());
        }
        return frameMs;
    }

    // Frames divided by total time, to one decimal, and not the mean of each frame's rate: frames
    // of 10, 10 and 20 ms give 3 / 0.04 s = 75. The small floor avoids a division by zero.
    static double fpsOf(const std::vector<double>& frameMs) {
        double total = 0;
        for (double ms : frameMs) total += ms;
        return std::round(static_cast<double>(frameMs.size()) / std::max(total / 1000.0, 1e-9) * 10.0) / 10.0;
    }

    // The hitches: the timed frames over budget, slowest first, each [index, ms, render ms], so that a
    // stall can be found again in a trace of that frame.
    static OrderedJson slowFrames(const std::vector<double>& frameMs, const std::vector<double>& renderMs) {
        constexpr double kBudgetMs = 25;
        constexpr size_t kMaxListed = 8;
        std::vector<size_t> slow;
        for (size_t i = 0; i < frameMs.size(); ++i)
            if (frameMs[i] > kBudgetMs) slow.push_back(i);
        // Sorts indices and not times, so each entry still knows its frame. The resize below only
        // shortens the list, because it takes the smaller of the two sizes.
        std::sort(slow.begin(), slow.end(), [&](size_t a, size_t b) { return frameMs[a] > frameMs[b]; });
        slow.resize(std::min(slow.size(), kMaxListed));
        OrderedJson list = OrderedJson::array();
        for (size_t i : slow)
            list.push_back({static_cast<int>(i), round3(frameMs[i]), round3(i < renderMs.size() ? renderMs[i] : 0)});
        return list;
    }

    // A script given with the benchmark sets the scene up first (its answers are not printed).
    int bench() {
        if (!o_.script.empty()) {
            std::ifstream file;
            std::istream* in = openScript(file);
            if (!in) return 1;
            std::string line;
            while (!console_->quitRequested() && std::getline(*in, line)) console_->execute(line);
            // A failed expect means the scene is not in the state the script wanted, so no figures
            // are printed for it.
            if (console_->failedExpects() > 0) {
                std::cerr << who() << "the benchmark's script failed an expect\n";
                return 1;
            }
        }
        if (!engine_->scene()) {
            std::cerr << who() << "--bench-frames needs a scene to run (--start SCENE)\n";
            return 1;
        }
        AppHooks& hooks = hooks_;
        // Both a window and a render timer are needed; otherwise renderMs stays empty, slow frames
        // list 0 as their render time and the split below is left out.
        const bool rendered = window_ && hooks.renderMs;
        std::vector<double> renderMs;
        std::vector<double> frameMs = timeFrames(o_.benchFrames, rendered ? &renderMs : nullptr);
        OrderedJson result = OrderedJson::object();
        result["frames"] = o_.benchFrames;
        // From the start of the process to the end of the first timed frame (with no script before
        // them, the start scene's first frame).
        result["first_frame_ms"] =
            round3(std::chrono::duration<double, std::milli>(firstFrameEnd_ - kProcessStart).count());
        result["fps"] = fpsOf(frameMs);
        result["p50_ms"] = round3(percentile(frameMs, 0.5));
        result["p99_ms"] = round3(percentile(frameMs, 0.99));
        result["max_ms"] = round3(percentile(frameMs, 1.0));
        result["slow_frames"] = slowFrames(frameMs, renderMs);
        if (rendered) {
            std::vector<double> updateMs(frameMs.size());
            // The update time is what rendering leaves of the frame: 16 ms with 12.5 ms of
            // rendering gives 3.5. It is held at 0 in case the render figure exceeds the frame's.
            for (size_t i = 0; i < frameMs.size(); ++i) updateMs[i] = std::max(0.0, frameMs[i] - renderMs[i]);
            result["update_p50_ms"] = round3(percentile(updateMs, 0.5));
            result["render_p50_ms"] = round3(percentile(renderMs, 0.5));
        }
        if (rendered && hooks.drawUi && hooks.profilePasses && hooks.passMs) {
            // Baseline of the same run: the same scene without the UI; then where a frame's time goes.
            const int extra = std::max(o_.benchFrames / 4, 30);
            hooks.drawUi(false);
            double bare = fpsOf(timeFrames(extra));
            hooks.drawUi(true);
            result["no_ui_fps"] = bare;
            // The frame rate without the UI over the rate with it: 120 against 100 gives 1.2, so 1
            // means the UI costs nothing measurable.
            result["ui_cost"] = std::round(bare / std::max(fpsOf(frameMs), 1e-9) * 1000.0) / 1000.0;
            hooks.profilePasses(true);
            // Run only to fill the pass timers, so its frame times are dropped. The timers are
            // read before profiling is switched off again.
            timeFrames(extra);
            OrderedJson profile = OrderedJson::object();
            for (const auto& [pass, ms] : hooks.passMs()) profile[pass] = round3(ms);
            hooks.profilePasses(false);
            result["pass_ms"] = profile;
        }
        std::cout << oneLine(result) << std::endl;
        return 0;
    }

    const AppOptions& o_;
    std::string dataDir_;
    const AppWiring& wiring_;
    AppHooks hooks_;
    // Declared so that the engine ends first, while its services still exist.
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<BasicServices> services_;
    std::unique_ptr<Window> window_;
    // Holds plain pointers to prefs_ and services_. Members are destroyed in reverse order, so
    // moving this above them would leave the engine with dangling pointers while it shuts down.
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Console> console_;
    std::optional<AppContext> context_;
    bool closing_ = false;
    // last_ is the time of the previous windowed frame; firstFrameEnd_ keeps its default value
    // until timeFrames sets it.
    Clock::time_point last_, firstFrameEnd_{};
};

}  // namespace

// Help returns before any directory is searched or component registered. Registration comes before
// both the data check and the App.
int runApp(const AppOptions& options, const std::string& defaultDataDir, const AppWiring& wiring) {
    if (options.help) {
        std::cout << usageText(wiring.identity.id);
        return 0;
    }
    // A directory given on the command line is used as it is, with no fallback to the built or
    // installed data.
    std::string dataDir = options.dataDir.empty() ? findDataDir(defaultDataDir, wiring.identity.id) : options.dataDir;
    if (wiring.registerComponents) wiring.registerComponents();
    if (options.checkData) return checkData(dataDir);
    return App(options, dataDir, wiring).run();
}

int runMain(int argc, char** argv, const std::string& builtInDataDir, const AppWiring& wiring) {
    // A file-size limit then refuses the store's write (which the store survives) instead of killing the
    // game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    if (!parseOptions(args, options, &error)) {
        const std::string& id = wiring.identity.id;
        std::cerr << id << ": " << error << "\nRun " << id << " --help for the options.\n";
        return 2;
    }
    // Exceptions that leave the runner end here as one message and exit code 1; code 2 is kept for
    // a command line that does not parse.
    try {
        return runApp(options, builtInDataDir, wiring);
    } catch (const std::exception& e) {
        std::cerr << wiring.identity.id << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace colossal
