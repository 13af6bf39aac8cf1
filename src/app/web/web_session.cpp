/*
 * Runs one game inside the page, with the page calling in for frames, input and life-cycle events.
 * Start reads the query, brings up the engine, hands it the page's app and audio backends, and
 * then starts the game session. Each frame steps the engine, sends the collected picture to the
 * page and announces what changed since the frame before. Input goes through a sink into the
 * engine rather than to the session directly. Stop saves through the session first and detaches
 * the backends afterwards, and a stopped game draws no more frames.
 */
#include "app/web/web_session.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

#include "app/cli_options.h"
#include "app/game_bridge.h"
#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "app/web/status_announcement.h"
#include "game/game_state.h"
#include "platform/engine/application.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/input_sink.h"
#include "platform/engine/keys.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/number_text.h"
#include "platform/engine/render.h"
#include "platform/engine/tap_targets.h"
#include "platform/headless/headless_runtime.h"
#include "platform/eventlog/event_log.h"
#include "platform/web/query_string.h"
#include "platform/web/web_app.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_draw.h"
#include "platform/web/web_imports.h"
#include "screens/screens_debug.h"

namespace app {

// Lives on the heap because the engine is given plain pointers to `app` and `audio`, so their
// addresses must hold until Stop clears them. `status` is what the previous frame showed, kept for
// comparison with the next one.
struct WebSession::Parts {
    web::WebApp app;
    web::WebAudio audio;
    engine::InputSink input;
    std::unique_ptr<GameSession> session;
    engine::DrawList list;
    PlayStatus status;
    bool stopped = false;
};

namespace {
// The score as a number, not the counting-up text, so a drop is said once.
PlayStatus CurrentStatus() {
    // The score stays empty until the game shows a score text. Going from empty to "0" is
    // therefore silent, while going from "0" to "10" is announced as "Score 10".
    PlayStatus s;
    s.gameOver = bridge::GameOverSettled();
    if (!screens::ScoreText().empty()) s.score = std::to_string(screens::ScoreInt());
    s.best = screens::BestText();
    return s;
}
}  // namespace

WebSession::WebSession() = default;

// Stopping first takes the backend pointers out of the engine before the objects they point to are
// destroyed with `parts_`.
WebSession::~WebSession() { Stop(); }

bool WebSession::Start(const std::string& query, int width, int height, std::string& error) {
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    // The engine log goes to the console; the event log to the page's store.
    engine::Log::SetListener([](const engine::LogLine& line) {
        bp_log(line.level == engine::LogLevel::Error ? 2 : 0, line.text.data(), static_cast<uint32_t>(line.text.size()));
    });
    eventlog::EventLog::SetLineSink(
        [](const std::string& line) { bp_event_log(line.data(), static_cast<uint32_t>(line.size())); });

    CliOptions options;
    options.width = width;
    options.height = height;
    const std::string seed = web::QueryString::Value(query, "seed");
    if (!seed.empty()) {
        // The whole value must be digits: "12x" stops the parse at the x, so the end pointer falls
        // short and the start is refused. A number too large for the seed's type fails through
        // `ec`.
        const auto r = std::from_chars(seed.data(), seed.data() + seed.size(), options.seed);
        if (r.ec != std::errc() || r.ptr != seed.data() + seed.size()) {
            error = "seed=" + seed + " is not a whole number";
            return false;
        }
        options.seedGiven = true;
    } else {
        // A new deal each visit; the seed is logged so it can be dealt again with ?seed=.
        options.seed = engine::EntropySeed();
        options.seedGiven = true;
        engine::Log::Info("seed " + std::to_string(options.seed) + " from the system's entropy");
    }
    options.remoteConfig = web::QueryString::Value(query, "remote-config");

    engine::Engine::Config config;
    config.screenWidth = width;
    config.screenHeight = height;
    config.seed = options.seed;
    config.seedGiven = options.seedGiven;
    engine::Engine::Init(config);
    // The browser's rough memory size in GB (navigator.deviceMemory), when the page gives it.
    const std::string memory = web::QueryString::Value(query, "device-memory");
    double gb = 0;
    // An empty, malformed, zero or negative value leaves the engine's memory size alone. Otherwise
    // gigabytes become megabytes: "0.5" gives 512 and "8" gives 8192. The cap at 1024 GB keeps the
    // cast within an int.
    const auto read = engine::NumberText::ParseDouble(memory.data(), memory.data() + memory.size(), gb);
    if (!memory.empty() && read.ec == std::errc() && read.ptr == memory.data() + memory.size() && gb > 0)
        engine::Application::SetSystemMemorySize(static_cast<int>(std::min(gb, 1024.0) * 1024));
    // Both backends are in place before the session starts, so its start-up code already reaches
    // the page.
    engine::Engine::SetAppBackend(&p.app);
    engine::Engine::SetAudioBackend(&p.audio);
    p.session = std::make_unique<GameSession>(options);
    if (!p.session->Start(error)) {
        // Undone in reverse order of the set-up. With the session gone, later calls to Frame
        // return at once.
        p.session.reset();
        engine::Engine::SetAudioBackend(nullptr);
        engine::Engine::SetAppBackend(nullptr);
        engine::Engine::Shutdown();
        return false;
    }
    return true;
}

void WebSession::Frame(double dtMs) {
    if (!parts_ || !parts_->session || parts_->stopped) return;
    // A hidden tab or a stall must not jump the game ahead.
    double dt = dtMs / 1000.0;
    // Written as a negated comparison so that NaN becomes 0 as well as negative times; `dt < 0`
    // would let NaN through.
    if (!(dt >= 0)) dt = 0;
    // A 250 ms gap advances the game by 100 ms only.
    if (dt > 0.1) dt = 0.1;
    engine::Engine::Frame(dt);
    engine::CollectDrawList(parts_->list);
    web::WebDraw::Send(parts_->list);
    // Taken after the engine has stepped, so a change is announced in the same frame that draws
    // it.
    PlayStatus now = CurrentStatus();
    const std::string said = StatusAnnouncement::Between(parts_->status, now);
    if (!said.empty()) bp_announce(said.data(), static_cast<uint32_t>(said.size()));
    parts_->status = std::move(now);
    // The game asked to quit: it ends as a closed window does.
    if (parts_->app.quit()) Stop();
}

// Reads engine-wide state, which is why it can be static. An unknown question, or a tap name that
// matches no target, gets the text null, so the caller always has JSON to parse.
std::string WebSession::Probe(const std::string& question) {
    std::istringstream in(question);
    std::string what;
    in >> what;
    if (what == "dump") return ScenarioRunner::StateDump().Dump();
    // A point of the engine's screen (origin bottom-left) as canvas pixels.
    auto point = [](engine::Vec2 screen) {
        // Flips the vertical axis: on a screen 800 high, y = 200 from the bottom is reported as
        // 600 from the top.
        return "{\"x\":" + std::to_string(screen.x) + ",\"y\":" +
               std::to_string(static_cast<float>(engine::Screen::height()) - screen.y) + "}";
    };
    auto world = [&point](bool found, engine::Vec3 at) {
        return found ? point(headless::HeadlessRuntime::WorldToScreen(at)) : std::string("null");
    };
    engine::Vec3 at{};
    if (what == "slot") {
        int slot = -1;
        in >> slot;
        return world(in && bridge::SlotAnchorWorld(slot, at), at);
    }
    if (what == "held") return world(bridge::DraggedAnchorWorld(at), at);
    if (what == "cell") {
        int row = 0, col = 0;
        in >> row >> col;
        // Cell (row, col) sits at x = col, y = row in the world.
        return world(static_cast<bool>(in), engine::Vec3{static_cast<float>(col), static_cast<float>(row), 0});
    }
    if (what == "tap") {
        std::string name;
        in >> name;
        engine::Vec2 p;
        const engine::GameObject* target = engine::TapTargets::Find(name);
        return target && engine::TapTargets::ScreenPoint(target, p) ? point(p) : std::string("null");
    }
    return "null";
}

bool WebSession::OnHome() const {
    return parts_ && !parts_->stopped && game::Brava_GameState::state == game::Brava_GameState::State::Home;
}

void WebSession::Resize(int width, int height) { engine::Screen::SetSize(width, height); }

void WebSession::Pointer(int kind, float x, float y) {
    if (!parts_) return;
    // The engine's screen has its origin at the bottom left.
    const float ey = static_cast<float>(engine::Screen::height()) - y;
    // The flipped y goes to all three calls; an unknown kind is ignored.
    switch (kind) {
        case 0: parts_->input.PointerDown(x, ey); break;
        case 1: parts_->input.PointerMove(x, ey); break;
        case 2: parts_->input.PointerUp(x, ey); break;
        default: break;
    }
}

void WebSession::Key(int code) {
    using engine::Key;
    // The position in this table is the code the page sends: 0 is Digit1, 5 is Left, 11 is Escape.
    // Reordering or inserting entries changes what the page's keys do.
    static constexpr Key kKeys[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Tab,   Key::BackTab, Key::Left,
                                    Key::Right,  Key::Up,     Key::Down,   Key::Enter, Key::Space,   Key::Escape};
    if (!parts_ || code < 0 || code >= static_cast<int>(std::size(kKeys))) return;
    parts_->input.KeyDown(kKeys[code]);
}

void WebSession::Back() {
    if (parts_) parts_->input.BackKey();
}

void WebSession::Pause(bool paused) {
    if (parts_) parts_->input.AppPause(paused);
}

void WebSession::Focus(bool focused) {
    if (parts_) parts_->input.AppFocus(focused);
}

void WebSession::Stop() {
    // Can be reached from the page, from a quit inside Frame and from the destructor, so only the
    // first call does the work.
    if (!parts_ || parts_->stopped) return;
    parts_->stopped = true;
    // Leaving the page is leaving the app: the unfinished game is saved.
    if (parts_->session) parts_->session->Stop();
    // Detached only after the session has stopped, since its closing work may still use the
    // backends; the event log's sink goes last for the same reason.
    engine::Engine::SetAudioBackend(nullptr);
    engine::Engine::SetAppBackend(nullptr);
    eventlog::EventLog::SetLineSink({});
}

}  // namespace app
