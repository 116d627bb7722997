// The program: reads the command line, opens the data folder, the log and
// the saved store, makes the world with its services and the game's scenes,
// then runs the window, the headless loop or the automation driver. SDL (the
// window, screenshots, sound) comes from a module loaded only when needed.
//
// Every way out returns from main, so the world is destroyed and the store
// commits what was not flushed yet. In headless runs SIGINT and SIGTERM stop
// the run the same way instead of killing the process.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <tuple>

#include "app/asset_dir.h"
#include "app/autoplay/autoplay.h"
#include "app/autoplay/whole_run.h"
#include "app/cli.h"
#include "app/crash/crash_report.h"
#include "app/crash/test_crash.h"
#include "app/display_check.h"
#include "app/driver/driver.h"
#include "app/game_window_hooks.h"
#include "app/replay/replay_folder.h"
#include "app/replay/session_player.h"
#include "app/replay/session_recorder.h"
#include "app/replay/session_stores.h"
#include "app/script_source.h"
#include "app/sdl_module_loader.h"
#include "content/game_scenes.h"
#include "content/sound/game_clips.h"
#include "core/save_notice.h"
#include "platform/audio.h"
#include "platform/data_dirs.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/remote_config.h"
#include "platform/session_files.h"
#include "platform/setting_keys.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/translation.h"
#include "platform/url_opener.h"
#include "platform/world.h"

namespace {

using ovr::Options;

// The signal that asked the run to stop (0: none). Written only by the handler.
volatile std::sig_atomic_t gStopSignal = 0;
// Set when the script comes from standard input: the handler then closes it.
// An interrupted read already ends the line read, but a signal that lands just
// before the read starts would leave it blocked; on a closed descriptor it fails.
volatile std::sig_atomic_t gCloseStdinOnStop = 0;

extern "C" void OnStopSignal(int sig) {
  gStopSignal = sig;
  if (gCloseStdinOnStop) close(STDIN_FILENO);
}

void InstallStopHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A reader that goes away must not kill the run before the store commits.
  signal(SIGPIPE, SIG_IGN);
}

int UsageError(const std::string& message) {
  std::cerr << "ovenrush: " << message << "\n\n" << ovr::Usage();
  return ovr::driver::kExitMalformed;
}

uint64_t TimeSeed() { return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()); }

// One run: its recorder (when recording) outlives its world, so the flushes
// of the world's teardown find it closed rather than gone.
struct GameRun {
  std::unique_ptr<ovr::replay::SessionRecorder> recorder;
  std::unique_ptr<ovr::World> world;
  std::filesystem::path replays;  // the folder of kept recordings (empty: none)
};

// A reason the explicit --record FILE could not start (the run then stops).
std::string gRecordError;

// Where this run is recorded: --record FILE, else a window session's file in
// the data folder's replays/ unless --no-record or the `record` setting is off.
std::optional<std::filesystem::path> RecordingFile(const Options& options, const ovr::DataDirs& dirs,
                                                   const ovr::Settings& settings, ovr::Log& log,
                                                   std::filesystem::path& replays) {
  if (options.record) return options.record;
  if (options.headless || options.noRecord || settings.Get(ovr::setting::kRecord) != ovr::setting::kOn)
    return std::nullopt;
  if (!dirs.made) return std::nullopt;
  const std::filesystem::path folder = dirs.data / ovr::session_files::kReplaysFolder;
  if (const ovr::Outcome made = ovr::MakePrivateDirs(folder); !made) {
    log.Warning("replays folder: " + made.reason() + "; this session is not recorded");
    return std::nullopt;
  }
  replays = folder;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return ovr::replay::NewRecordingPath(folder, std::chrono::duration_cast<std::chrono::seconds>(now).count(),
                                       static_cast<int>(getpid()));
}

// Crash reports go to the data folder's crashes/; reports of an earlier
// crash not yet told are told now, once: on standard error, in the log and
// on screen. Returns the on-screen text (empty: nothing to tell).
std::string PrepareCrashReports(const ovr::DataDirs& dirs, ovr::Log& log) {
  if (!dirs.made) return {};
  const std::filesystem::path folder = dirs.data / ovr::session_files::kCrashesFolder;
  if (const ovr::Outcome made = ovr::MakePrivateDirs(folder); !made) {
    log.Warning("crashes folder: " + made.reason() + "; a crash would leave no report");
    return {};
  }
  const auto untold = ovr::crash::TakeUntoldReports(folder);
  ovr::crash::InstallCrashHandler(folder);
  if (untold.empty()) return {};
  for (const auto& c : untold) {
    std::cerr << "ovenrush: " << ovr::crash::DetailText(c) << "\n";
    log.Warning(ovr::crash::DetailText(c));
  }
  return ovr::crash::NoticeText(untold.back(),
                                std::filesystem::absolute(dirs.data / ovr::session_files::kReplaysFolder));
}

GameRun MakeWorld(const Options& options) {
  GameRun run;
  ovr::WorldServices services;
  services.log = std::make_unique<ovr::Log>();
  ovr::Log& log = *services.log;

  const ovr::DataDirs dirs = ovr::ResolveDataDirs(options.dataDir);
  if (dirs.made)
    log.OpenFile(dirs.data / "ovenrush.log");
  else
    log.Warning("data folder: " + dirs.made.reason());
  const std::string launchMessage = options.replay ? std::string() : PrepareCrashReports(dirs, log);
  // Locked for the run (a second game on the folder plays on a copy); falls
  // back to an in-memory store (with a log line) when the file can't be used.
  services.store = ovr::SqliteStore::Open(ovr::StoreFilePath(dirs), log);
  // Settings and the remote configuration's files live in the config folder.
  services.settings = std::make_unique<ovr::Settings>();
  services.settings->LoadFile(dirs.config / ovr::kSettingsFileName, log);
  // The settings screen saves each change there at once.
  if (dirs.made) services.settings->SetFile(dirs.config / ovr::kSettingsFileName);
  // "auto" is the system's language in the window only (headless runs and
  // their tests never depend on the machine's LANG). The run's setting then
  // names it, so a recording of the session replays in the same language.
  if (!options.headless && services.settings->Get(ovr::setting::kLanguage) == ovr::setting::kLanguageAuto) {
    std::ignore = services.settings->Set(
        ovr::setting::kLanguage, ovr::LanguageFromEnvironment([](const char* var) { return std::getenv(var); }));
  }
  services.remoteConfig = std::make_unique<ovr::FileRemoteConfig>(dirs.config);
  // Reset progress removes the recordings and crash reports kept there.
  if (dirs.made) services.dataDir = dirs.data;

  const uint64_t seed = options.seedGiven ? options.seed : options.headless ? 1 : TimeSeed();
  services.random = std::make_unique<ovr::Random>(seed);
  log.Info("random seed " + std::to_string(seed));

  if (const auto file = RecordingFile(options, dirs, *services.settings, log, run.replays)) {
    using ovr::replay::SessionKind;
    ovr::replay::SessionHeader header =
        ovr::replay::MakeHeader(options.script ? SessionKind::Driver : SessionKind::Window, seed, *services.settings,
                                *services.remoteConfig, *services.store);
    header.launchMessage = launchMessage;
    if (options.windowed) std::tie(header.windowW, header.windowH) = *options.windowed;
    auto made = ovr::replay::SessionRecorder::Create(*file, header, log);
    run.recorder = std::move(made).value_or(nullptr);
    if (!run.recorder) {
      if (options.record) gRecordError = made.reason();
      log.Warning("this session is not recorded: " + made.reason());
    } else {
      ovr::replay::SessionRecorder* recorder = run.recorder.get();
      services.store = std::make_unique<ovr::replay::RecordingStore>(
          std::move(services.store), [recorder](const ovr::replay::FlushOutcome& f) { recorder->Flush(f); });
      ovr::crash::SetRecordingPath(std::filesystem::absolute(*file));
      log.Info("recording this session in " + file->string());
      if (!run.replays.empty())
        ovr::replay::PruneRecordings(run.replays, ovr::replay::kKeptSessions, ovr::replay::kMaxFileBytes, *file);
    }
  }

  services.localeDir = ovr::AssetDir() / "locale";  // the translation catalogs
  if (options.headless) {
    services.urls = std::make_unique<ovr::RecordingUrlOpener>(&log);
    services.audio = std::make_unique<ovr::NullAudioBackend>();
  } else {
    services.urls = std::make_unique<ovr::SystemUrlOpener>(log);
    services.audio = ovr::OpenAudioFromModule(log, ovr::GameClips());
  }
  // Only the driver's `sounds` reads what was played: keep no record otherwise.
  services.audio->setRecording(options.script.has_value());
  run.world = std::make_unique<ovr::World>(std::move(services));
  ovr::RegisterGameScenes(*run.world);
  ovr::SaveNotice::SetLaunchMessage(launchMessage);
  if (run.recorder) run.recorder->Attach(*run.world);
  return run;
}

// Ends the run's recording with its final digest and trims the replays folder.
void EndRecording(GameRun& run) {
  if (!run.recorder) return;
  run.recorder->Close();
  if (!run.replays.empty())
    ovr::replay::PruneRecordings(run.replays, ovr::replay::kKeptSessions, ovr::replay::kMaxFileBytes,
                                 run.recorder->file());
}

// --replay FILE: in the window, or with --headless as fast as it can.
int RunReplay(const Options& options) {
  std::vector<std::string> warnings;
  auto opened = ovr::replay::SessionPlayer::Open(*options.replay, warnings);
  if (!opened) {
    const std::string& error = opened.reason();
    std::cerr << "ovenrush: " << error << "\n";
    std::cout << ovr::driver::Json{{"ok", false}, {"error", error}}.dump(-1, ' ', false,
                                                                         ovr::driver::Json::error_handler_t::replace)
              << "\n";
    return ovr::replay::kRefused;
  }
  std::unique_ptr<ovr::replay::SessionPlayer> player = std::move(opened).value();
  for (const auto& w : warnings) std::cerr << "ovenrush: warning: " << w << "\n";
  if (options.headless) {
    player->Start();
    player->PlayToEnd();
  } else {
    ovr::Log audioLog;
    player->Start(ovr::OpenAudioFromModule(audioLog, ovr::GameClips()));
    ovr::WindowHooks hooks = ovr::GameWindowHooks();
    hooks.playFrames = [&player](int frames) { return player->PlayFrames(frames); };
    // The window the session had, when its size was given on the command line.
    Options window = options;
    const ovr::replay::SessionHeader& h = player->header();
    if (!window.windowed && !window.fullscreen && h.windowW > 0 && h.windowH > 0)
      window.windowed = std::make_pair(h.windowW, h.windowH);
    const int status = ovr::RunWindowFromModule(player->world(), window, hooks);
    if (status != 0) return status;
  }
  std::cout << player->ResultLine() << "\n";
  return player->status();
}

// --headless without a script: 60 frames a second of real time until a
// stop signal or the game quits.
int RunHeadlessLoop(ovr::World& world) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kMaxLag = std::chrono::milliseconds(250);
  world.log().Info("running headless; stop with Ctrl+C");
  auto origin = Clock::now();
  int64_t frames = 0;
  int64_t steppedMicros = 0;
  while (gStopSignal == 0 && !world.quitRequested()) {
    ++frames;
    // Frame ends on the exact 1/60 s grid, so the game clock keeps real pace.
    const int64_t end = static_cast<int64_t>(std::llround(static_cast<double>(frames) * 1e6 / 60.0));
    world.Step(static_cast<double>(end - steppedMicros) / 1e6);
    steppedMicros = end;
    const auto due = origin + std::chrono::microseconds(end);
    const auto now = Clock::now();
    if (now - due > kMaxLag) {
      // Stalled (suspended, debugger): carry on from now instead of racing to catch up.
      origin = now - std::chrono::microseconds(end);
      continue;
    }
    std::this_thread::sleep_until(due);
  }
  return 0;
}

int RunScript(GameRun& run, std::istream& script, const std::filesystem::path& scriptDir) {
  ovr::World& world = *run.world;
  ovr::driver::Driver driver(world, script, std::cout);
  if (ovr::replay::SessionRecorder* recorder = run.recorder.get())
    driver.SetCommandRecorder([recorder](const std::string& line) { recorder->Command(line); });
  driver.SetScriptDir(scriptDir);
  // The renderer starts on the first screenshot: most scripts take none.
  std::unique_ptr<ovr::FrameCapture> capture;
  bool captureTried = false;
  driver.SetScreenshot([&](const std::filesystem::path& file) -> ovr::Outcome {
    if (!captureTried) {
      captureTried = true;
      capture = ovr::MakeHeadlessCaptureFromModule(ovr::AssetDir(), world.log());
    }
    if (!capture) return ovr::Failure("headless rendering could not start (the log says why)");
    return capture->Screenshot(world, file);
  });
  driver.SetStopCheck([] { return gStopSignal != 0; });
  const int status = driver.Run();
  if (driver.interrupted()) return 128 + static_cast<int>(gStopSignal);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const ovr::Result<Options> parsed = ovr::ParseArgs(argc, argv);
  if (!parsed) return UsageError(parsed.reason());
  const Options& options = *parsed;
  if (options.help) {
    std::cout << ovr::Usage();
    return 0;
  }
  if (options.version) {
    std::cout << "ovenrush " << OVR_VERSION << "\n";
    return 0;
  }
  if (options.script && !options.headless) return UsageError("--script needs --headless");
  if (!options.autoplayLevels && (options.skillGiven || options.runsGiven || options.wholeRun))
    return UsageError("--skill, --runs and --whole-run need --autoplay");
  if (options.oneWorld && !options.wholeRun) return UsageError("--one-world needs --whole-run");
  if (options.autoplayLevels) {
    if (!options.headless) return UsageError("--autoplay needs --headless");
    if (options.script) return UsageError("--autoplay and --script cannot be used together");
    if (options.dataDir) return UsageError("--autoplay plays every level from a save of its own; drop --data-dir");
    ovr::autoplay::RunOptions run;
    if (!ovr::autoplay::SkillNamed(options.skill, run.skill)) return UsageError("unknown skill " + options.skill);
    if (options.wholeRun && !ovr::autoplay::WholeRunLevels(*options.autoplayLevels))
      return UsageError("--whole-run starts from a fresh install: give the levels as 1-N, such as 1-10");
    run.levels = *options.autoplayLevels;
    run.runs = options.runs;
    run.seed = options.seedGiven ? options.seed : 1;
    run.wholeRun = options.wholeRun;
    run.oneWorld = options.oneWorld;
    if (options.record) {
      if (options.wholeRun || run.levels.size() != 1 || run.runs != 1)
        return UsageError(
            "--record with --autoplay records one level played once: give one level, no --runs or "
            "--whole-run");
      run.record = *options.record;
    }
    // A stop signal ends the run before the next level, with its summary.
    run.stopRequested = [] { return gStopSignal != 0; };
    InstallStopHandlers();
    const int status = ovr::autoplay::RunAutoplay(run, std::cout);
    return gStopSignal != 0 ? 128 + static_cast<int>(gStopSignal) : status;
  }
  if (options.headless && (options.fullscreen || options.windowed))
    return UsageError("--fullscreen and --windowed need the window; they can't be used with --headless");

  // Without the SDL module or a display the window cannot open: said before
  // the data folder, the log or the store are made, so such a start leaves
  // nothing behind. The module loads on a helper thread while the world is
  // made; only its checks are waited for here.
  if (!options.headless) {
    ovr::crash::PrepareBacktrace();  // it loads a library: not while the loader is busy
    ovr::StartLoadingSdlModule();
    const ovr::Outcome display = ovr::CheckDisplay();  // while the module's checks run
    const ovr::Outcome module = ovr::CheckSdlModule();
    const ovr::Outcome& usable = module ? display : module;
    if (!usable) {
      std::cerr << "ovenrush: " << ovr::NoDisplayMessage(usable.reason()) << "\n";
      return 1;
    }
  }

  // A data folder given on the command line must be usable before anything
  // runs: a run that silently kept its progress in memory would lose it.
  if (options.dataDir) {
    const ovr::Outcome usable = ovr::CheckDataDir(*options.dataDir, ovr::SqliteStore::MaxFilePathLength());
    if (!usable) {
      std::cerr << "ovenrush: cannot use --data-dir '" << options.dataDir->string() << "': " << usable.reason() << "\n";
      return ovr::driver::kExitMalformed;
    }
  }

  // Open the script before anything else touches the data folder. A fifo
  // that no program opens for writing is given up after a while, not waited
  // for forever.
  std::unique_ptr<std::istream> scriptFile;
  std::istream* script = nullptr;
  std::filesystem::path scriptDir;  // where the script's includes are found; standard input: here
  if (options.script) {
    if (*options.script == "-") {
      script = &std::cin;
      gCloseStdinOnStop = 1;
    } else {
      ovr::Result<std::unique_ptr<std::istream>> opened = ovr::OpenScriptFile(*options.script);
      if (!opened) {
        std::cerr << "ovenrush: " << opened.reason() << "\n";
        return ovr::driver::kExitMalformed;
      }
      scriptFile = std::move(opened).value();
      script = scriptFile.get();
      std::error_code ec;
      scriptDir = std::filesystem::absolute(*options.script, ec).parent_path();
    }
  }

  if (options.headless) InstallStopHandlers();
  if (options.replay) return RunReplay(options);
  GameRun run = MakeWorld(options);
  if (!gRecordError.empty()) {
    std::cerr << "ovenrush: cannot record: " << gRecordError << "\n";
    return ovr::driver::kExitMalformed;
  }
  ovr::crash::TestCrash testCrash(*run.world, run.recorder.get());
  int status = 0;
  if (script) {
    status = RunScript(run, *script, scriptDir);
  } else if (options.headless) {
    status = RunHeadlessLoop(*run.world);
  } else {
    ovr::WindowHooks hooks = ovr::GameWindowHooks();
    if (ovr::replay::SessionRecorder* recorder = run.recorder.get())
      hooks.onInput = [recorder](const ovr::replay::InputEvent& e) { recorder->Input(e); };
    status = ovr::RunWindowFromModule(*run.world, options, hooks);
  }
  EndRecording(run);
  return status;
}
