/*
 * Builds the screens by hand for the tests, wires them to each other and to a game hub with an
 * empty board, and collects analytics events. Build creates a few root objects, keeps the UI and
 * game objects inactive while their fields are filled, and then activates the game before the
 * screens. DestroyScene takes the roots down again, so a test can build several scenes in a row.
 * Events are gathered apart from the scene and outlive it.
 */
#include "screen_fixture.h"

#include "platform/engine/render.h"
#include "platform/engine/time.h"

namespace screentest {
namespace {
using engine::GameObject;
// The group is handed back through a reference to the controller's own pointer field, so one call
// both makes the panel and wires it.
GameObject* Panel(GameObject* canvas, const std::string& name, engine::PanelGroup*& group) {
    GameObject* o = GameObject::Create(name, canvas);
    o->AddComponent<engine::RectTransform>();
    group = o->AddComponent<engine::PanelGroup>();
    return o;
}
engine::UIText* Text(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o->AddComponent<engine::UIText>();
}
}  // namespace

int ScreenTest::frame() { return static_cast<int>(engine::Time::frameCount()); }

// Replaces the fixture's pointers without removing an earlier scene, so call DestroyScene before
// building again in the same test.
void ScreenTest::Build(int gamesStarted, bool start) {
    // Stored before the components exist, because the game start reads it to choose between
    // tutorial and normal play.
    engine::PlayerPrefs::SetInt("timeplay", gamesStarted);

    GameObject* audioObj = GameObject::Create("Audio");
    // Inactive while the list is filled, so the component wakes with its sounds already in place.
    audioObj->SetActive(false);
    auto* audio = audioObj->AddComponent<screens::MainAudio>();
    for (int i = 0; i < game::kTypeAudioCount; ++i) {
        // The cast relies on the TypeAudio values running from 0 to kTypeAudioCount - 1 without
        // gaps.
        const auto t = static_cast<game::TypeAudio>(i);
        audio->listInputAudio.push_back({t, game::TypeAudioName(t), 0.8f});
    }
    audioObj->SetActive(true);
    roots_.push_back(audioObj);

    GameObject* scoreObj = GameObject::Create("ScoreEffects");
    scoreCtr = scoreObj->AddComponent<screens::Brava_ScoreController>();
    scoreCtr->scoreTemplate = [](GameObject* parent) {
        GameObject* n = GameObject::Create("ScoreNumber", parent);
        GameObject::Create("Text", n)->AddComponent<engine::TextMesh>();
        return n;
    };
    scoreCtr->imageTemplate = [](GameObject* parent) {
        GameObject* p = GameObject::Create("Praise", parent);
        p->AddComponent<engine::SpriteRenderer>();
        return p;
    };
    newBest = GameObject::Create("NewBest", scoreObj);
    scoreCtr->newHighScoreEff = newBest;
    // Preload comes after both templates and the new-best object are set, since it prepares the
    // effects from them.
    scoreCtr->Preload();
    roots_.push_back(scoreObj);

    GameObject* iconObj = GameObject::Create("SoundIcon");
    soundIcon = iconObj->AddComponent<screens::Brava_SoundTopbarListener>();
    soundIcon->soundRender = iconObj->AddComponent<engine::SpriteRenderer>();
    roots_.push_back(iconObj);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    roots_.push_back(canvas);
    GameObject* holder = GameObject::Create("UIController");
    // The controllers share this one object. It stays inactive until the end of Build, so none of
    // them starts with a hub, panel or model still null.
    holder->SetActive(false);
    roots_.push_back(holder);
    hub = holder->AddComponent<screens::Brava_MainUIController>();

    header = holder->AddComponent<screens::Brava_InGameUICtr>();
    GameObject* h = Panel(canvas, "Header", header->group);
    header->scoreTxt = Text(h, "Score");
    header->bestTxt = Text(h, "Best");
    header->scoreCtr = scoreCtr;

    home = holder->AddComponent<screens::Brava_HomeUICtr>();
    Panel(canvas, "Home", home->group)->SetActive(false);

    pause = holder->AddComponent<screens::Brava_PauseUICtr>();
    GameObject* p = Panel(canvas, "Pause", pause->group);
    GameObject* icon = GameObject::Create("SoundButton", p);
    icon->AddComponent<engine::RectTransform>();
    pause->soundIgame = icon->AddComponent<engine::UIImage>();
    p->SetActive(false);

    lost = holder->AddComponent<screens::Brava_LostUICtr>();
    GameObject* g = Panel(canvas, "GameOver", lost->group);
    // The popup and the group's object are the same panel, so tests may check either one for
    // visibility.
    lost->popup = g;
    lost->scoreText = Text(g, "Score");
    lost->bestText = Text(g, "Best");
    lost->pannel = g->AddComponent<engine::UIImage>();
    lost->listPannelBG = {"bg0", "bg1", "bg2", "bg3"};

    rate = holder->AddComponent<screens::Brava_PopupRateUICtr>();
    GameObject* r = GameObject::Create("Rate", canvas);
    r->AddComponent<engine::RectTransform>();
    rate->popup = r;
    rate->pannel = GameObject::Create("Pannel", r);
    rate->submit = GameObject::Create("Submit", rate->pannel);
    rate->textRate = GameObject::Create("Prompt", rate->pannel);
    // Stars are added in rising order, so starList[i] carries starNumber i + 1; tests that index
    // with stars - 1 depend on this.
    for (int i = 1; i <= 5; ++i) {
        GameObject* s = GameObject::Create("Star" + std::to_string(i), rate->pannel);
        auto* star = s->AddComponent<screens::Brava_RateStarUICtr>();
        star->starImg = s->AddComponent<engine::UIImage>();
        star->starNumber = i;
        star->popupRate = rate;
        rate->starList.push_back(star);
    }

    fader = holder->AddComponent<effects::Brava_FaderController>();
    GameObject* cover = GameObject::Create("Cover", canvas);
    cover->AddComponent<engine::RectTransform>();
    fader->image = cover->AddComponent<engine::UIImage>();
    cover->SetActive(false);
    // The waits in the tests are chosen for these short times; longer fades would need longer
    // waits there.
    fader->durationFade = 0.2f;
    fader->durationSwich = 0.2f;

    timeCtr = holder->AddComponent<screens::Brava_TimeController>();
    holder->AddComponent<screens::Brava_BackButtonListener>()->hub = hub;
    hub->inGameScript = header;
    hub->lostScript = lost;
    hub->pauseScript = pause;
    hub->uiHomeHandler = home;
    hub->popupRate = rate;
    hub->faderScript = fader;
    hub->soundTopbarListener = soundIcon;
    hub->timeCtr = timeCtr;
    // The loop goes over the addresses of the fields, so the assignment reaches the controllers
    // themselves. A new entry needs a hub field of the same pointer type.
    for (auto* panelHub : {&header->hub, &home->hub, &pause->hub, &lost->hub, &rate->hub, &soundIcon->hub})
        *panelHub = hub;

    // The game hub with a board of no blocks: the model the screens show,
    // and the new-game sequence they start.
    GameObject* gameObj = GameObject::Create("Game");
    gameObj->SetActive(false);
    roots_.push_back(gameObj);
    grid = gameObj->AddComponent<game::Brava_GridController>();
    grid->numberRow = 10;
    grid->numberCol = 10;
    gameHub = gameObj->AddComponent<game::Brava_MainGameController>();
    gameHub->grid = grid;
    gameHub->screenSide = hub;
    gameObj->SetActive(true);
    hub->gameCtr = gameHub;
    // These point into the grid component, so the screens must not be used after the grid has been
    // destroyed.
    header->model = &grid->model;
    lost->model = &grid->model;
    lost->grid = grid;
    timeCtr->model = &grid->model;
    // Last of the wiring: the game object is already active and every link is set when the screens
    // wake.
    holder->SetActive(true);
    // With start false the first frame is left to the caller, who can still change the scene
    // before it runs.
    if (start) Frames(1);
}

// Removes the roots and runs a frame so that the destruction is complete before another Build. The
// fixture's component pointers are not cleared and must not be used until then.
void ScreenTest::DestroyScene() {
    for (GameObject* o : roots_) GameObject::Destroy(o);
    roots_.clear();
    Frames(1);
}

// TakeRecent empties the shared log, so what it returns is kept here or lost. Entries of a kind
// other than "event" are dropped.
void ScreenTest::Drain() {
    for (auto& e : eventlog::EventLog::TakeRecent())
        if (e.kind == "event") events_.push_back(std::move(e));
}

// Returns copies and leaves the collected list as it is, so asking twice for a name gives the
// earlier events again.
std::vector<eventlog::Event> ScreenTest::Events(const std::string& name) {
    Drain();
    std::vector<eventlog::Event> out;
    for (const auto& e : events_)
        if (e.name == name) out.push_back(e);
    return out;
}

std::vector<std::string> ScreenTest::EventNames() {
    Drain();
    std::vector<std::string> out;
    for (const auto& e : events_) out.push_back(e.name);
    return out;
}

}  // namespace screentest
