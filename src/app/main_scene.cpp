/*
 * Builds the main scene in code from one MainSceneValues: camera and background, board, audio,
 * score effects, the icons above the board and a canvas of panels. BuildMainScene runs the helpers
 * in a fixed order, because later steps need the pointers that earlier ones return and because the
 * canvas draws its panels in the order they are made. The panel helpers put their controllers on
 * one shared holder object and return them. The holder stays inactive until the screens, the
 * board's model and the score effects have been linked to each other, and is switched on as the
 * last step.
 */
#include "app/main_scene.h"

#include "app/screen_listeners.h"
#include "app/ui_build.h"
#include "effects/bg_quad_mesh.h"
#include "effects/clear_burst.h"
#include "effects/color_controller.h"
#include "effects/cup_shaker.h"
#include "effects/colour_ctr.h"
#include "effects/rotate_z.h"
#include "effects/fader_controller.h"
#include "effects/screen_controller.h"
#include "game/grid_controller.h"
#include "game/main_game_controller.h"
#include "game/type_audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/render.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/ui.h"
#include "screens/back_button_listener.h"
#include "promo/list_view_builder.h"
#include "screens/home_ui_ctr.h"
#include "screens/header_icons_view.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/lost_ui_ctr.h"
#include "screens/main_audio.h"
#include "screens/main_ui_controller.h"
#include "screens/norva_script.h"
#include "screens/pause_game_listener.h"
#include "screens/pause_ui_ctr.h"
#include "screens/popup_rate_ui_ctr.h"
#include "screens/rate_star_ui_ctr.h"
#include "screens/score_controller.h"
#include "screens/sound_topbar_listener.h"
#include "screens/start_game_script.h"
#include "screens/time_controller.h"
#include "sdk/ads/sync_to_banner.h"

namespace app {
namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace screens;

const Color kWhite = Color::White();
// The backdrop shade of the pause, game over and rating panels. The home panel has its own, nearly
// opaque colour.
const Color kDim{0, 0, 0, 0.72f};
const Color kCard{0.17f, 0.2f, 0.42f, 1};
const Color kGold{1.0f, 0.84f, 0.3f, 1};
const Color kTextShadow{0.02f, 0.02f, 0.12f, 0.45f};


void Tap(const std::string& name, GameObject* o) { engine::TapTargets::Register(name, o); }

engine::PanelGroup* Group(GameObject* o) { return o->AddComponent<engine::PanelGroup>(); }

GameObject* Card(GameObject* parent, const std::string& name, Vec2 size, const MainSceneValues& v) {
    GameObject* card = UiBuild::Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    UiBuild::Image(card, v.spritePanel, kCard, 60);
    return card;
}

// The position is measured from the centre of the parent, with y upwards, so a title high on a
// card has a large positive y.
GameObject* Label(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& text,
                  float fontSize, Color color) {
    GameObject* o = UiBuild::Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    UiBuild::Text(o, text, fontSize, color)->shadow = kTextShadow;
    return o;
}

void BuildAudio(const MainSceneValues& v) {
    GameObject* o = GameObject::Create("Audio");
    // The object stays inactive while the list and the switches are filled in, so the component
    // does not start up with an empty list.
    o->SetActive(false);
    auto* audio = o->AddComponent<MainAudio>();
    for (int i = 0; i < game::kTypeAudioCount; ++i) {
        // The cast relies on the sound types being numbered without gaps from 0 to kTypeAudioCount
        // - 1. A new type gets soundVolume unless it is given a case here, as the background and
        // score sounds are.
        const auto t = static_cast<TypeAudio>(i);
        float vol = v.soundVolume;
        if (t == TypeAudio::SoundBG) vol = v.soundBgVolume;
        if (t == TypeAudio::SoundScore) vol = v.soundScoreVolume;
        audio->listInputAudio.push_back({t, TypeAudioName(t), vol});
    }
    audio->isSoundOn = v.isSoundOn;
    audio->isSoundBgOn = v.isSoundBgOn;
    o->SetActive(true);
}

// Hands the score controller its timing, colours and sprites, plus two templates that build a
// floating number and a praise image when called. The new-best banner is built here once, as a
// child of the controller's object.
Brava_ScoreController* BuildScoreEffects(const MainSceneValues& v) {
    GameObject* o = GameObject::Create("ScoreEffects");
    auto* sc = o->AddComponent<Brava_ScoreController>();
    sc->delay = v.scoreDelay;
    sc->duration = v.scoreDuration;
    sc->startColor = v.scoreStartColor;
    sc->endColor = v.scoreEndColor;
    // The four praise entries are taken by position, so their order in the values decides which
    // sprite goes with which occasion.
    sc->good = v.praise[0];
    sc->exellent = v.praise[1];
    sc->perfect = v.praise[2];
    sc->high_score = v.praise[3];
    // Eases out so the number lingers, then fades.
    sc->ac = [](float t) { return t * t; };
    // Copied so that the template does not hold a reference to the values: it is kept by the
    // controller and can run after this function has returned.
    const float textSize = v.scoreTextSize;
    sc->scoreTemplate = [textSize](GameObject* parent) {
        GameObject* n = GameObject::Create("ScoreNumber", parent);
        GameObject* t = GameObject::Create("Text", n);
        auto* tm = t->AddComponent<engine::TextMesh>();
        tm->characterSize = textSize;
        // Numbers at 50 lie under the praise image at 60. The rays at 59 and the new-best banner
        // at 61 enclose the praise, so the rays turn behind both.
        tm->sortingOrder = 50;
        tm->text = "0";
        // Dark rim: the number must read over light blocks as well as dark cells.
        tm->outline = Color{0.16f, 0.07f, 0.3f, 0.95f};
        tm->outlineWidth = 0.09f;
        return n;
    };
    const Vec2 praiseSize = v.praiseSize;
    const engine::Vec3 praisePosition = v.praisePosition;
    sc->imageTemplate = [praiseSize, praisePosition](GameObject* parent) {
        GameObject* p = GameObject::Create("Praise", parent);
        // A praise image shows as soon as it is taken: it must already stand in place.
        p->transform().SetPosition(praisePosition);
        auto* sr = p->AddComponent<engine::SpriteRenderer>();
        sr->size = praiseSize;
        sr->sortingOrder = 60;
        return p;
    };
    GameObject* best = GameObject::Create("NewBest", o);
    best->transform().SetPosition(v.newBestPosition);
    // Slow light rays turning behind the new-best banner.
    GameObject* rays = GameObject::Create("Rays", best);
    auto* raysRender = rays->AddComponent<engine::SpriteRenderer>();
    raysRender->sprite = v.spriteRays;
    // Both sides come from the banner's width, which keeps the rays square while they turn. A
    // banner 6 wide gives rays of 5.1 by 5.1, whatever its height.
    raysRender->size = {v.newBestSize.x * 0.85f, v.newBestSize.x * 0.85f};
    raysRender->color = Color{1, 0.9f, 0.5f, 0.6f};
    raysRender->sortingOrder = 59;
    rays->AddComponent<effects::RotateZ>()->speed = 40;
    auto* sr = best->AddComponent<engine::SpriteRenderer>();
    sr->sprite = v.spriteNewBest;
    sr->size = v.newBestSize;
    sr->sortingOrder = 61;
    sc->newHighScoreEff = best;
    return sc;
}

// The panel goes on the canvas but its controller goes on the holder, as with the other screens. A
// controller therefore stays active when its panel is switched off, and can switch it on again.
Brava_InGameUICtr* BuildHeader(GameObject* canvas, GameObject* holder, const MainSceneValues& v) {
    GameObject* header = UiBuild::Fill(canvas, "Header");
    auto* ctr = holder->AddComponent<Brava_InGameUICtr>();
    ctr->group = Group(header);
    ctr->rec = header->GetComponent<engine::RectTransform>();
    GameObject* score = UiBuild::Rect(header, "Score", {0.5f, 1}, {0.5f, 1}, {0, -215}, {700, 170});
    ctr->scoreTxt = UiBuild::Text(score, "0", 140, kWhite);
    ctr->scoreTxt->shadow = kTextShadow;
    GameObject* cup = UiBuild::Rect(header, "Cup", {0, 1}, {0, 1}, {95, -95}, {84, 84});
    UiBuild::Image(cup, v.spriteTrophy, kWhite, 0, false);
    ctr->cup = cup;
    auto* shaker = cup->AddComponent<effects::Brava_CupShaker>();
    shaker->distanceMove = 18;
    shaker->scale = 1.25f;
    GameObject* best = UiBuild::Rect(header, "Best", {0, 1}, {0, 1}, {290, -95}, {260, 90});
    ctr->bestTxt = UiBuild::Text(best, "0", 64, kGold);
    ctr->bestTxt->align = engine::UIText::Align::Left;
    GameObject* pause = UiBuild::Button(header, "PauseButton", {0, 0}, {124, 124}, v.spriteButtonRound, kWhite, "",
                                        [ctr] { ctr->Pause(); }, false);
    auto* prt = pause->GetComponent<engine::RectTransform>();
    // The button is made at the centre position and then tied to the top right corner, so the
    // offset of -95 on both axes runs inwards and down from that corner on any canvas width.
    prt->anchorMin = prt->anchorMax = {1, 1};
    prt->anchoredPosition = {-95, -95};
    // The icon fills the whole button. The final false lets taps pass through it, as on the home
    // backdrop, so that they reach the button underneath.
    UiBuild::Image(UiBuild::Fill(pause, "Icon"), v.spritePause, kWhite, 0, false);
    Tap("pause", pause);
    return ctr;
}

Brava_PauseUICtr* BuildPause(GameObject* canvas, GameObject* holder, const MainSceneValues& v) {
    GameObject* panel = UiBuild::Fill(canvas, "PausePanel");
    auto* ctr = holder->AddComponent<Brava_PauseUICtr>();
    ctr->group = Group(panel);
    ctr->soundOn = v.spriteSoundOn;
    ctr->soundOff = v.spriteSoundOff;
    // Unlike the home backdrop this one does not let taps through, so a tap beside the card does
    // not reach the board behind it.
    UiBuild::Image(panel, "", kDim)->fillsScreen = true;
    GameObject* card = Card(panel, "Card", {840, 1120}, v);
    Label(card, "Title", {0, 430}, {700, 140}, "PAUSED", 96, kWhite);
    // Wraps a method of the controller as a click handler. The pointer and the method are captured
    // by value, because the handlers are called long after this local helper is gone.
    auto call = [ctr](void (Brava_PauseUICtr::*fn)()) {
        return [ctr, fn] { (ctr->*fn)(); };
    };
    // The three wide buttons are 150 high and 180 apart (230, 50, -130), which leaves 30 between
    // them.
    Tap("resume", UiBuild::Button(card, "Resume", {0, 230}, {600, 150}, v.spriteButtonGreen, kWhite, "RESUME",
                                  call(&Brava_PauseUICtr::UnPause)));
    Tap("restart", UiBuild::Button(card, "Restart", {0, 50}, {600, 150}, v.spriteButtonBlue, kWhite, "RESTART",
                                   call(&Brava_PauseUICtr::Restart)));
    Tap("home", UiBuild::Button(card, "Home", {0, -130}, {600, 150}, v.spriteButtonOrange, kWhite, "HOME",
                                call(&Brava_PauseUICtr::HomeBtn)));
    // Four buttons of 140 share this row at x -255, -85, 85 and 255. The step of 170 leaves 30
    // between neighbours, so a fifth button would mean spacing the row anew.
    GameObject* sound = UiBuild::Button(card, "Sound", {-255, -355}, {140, 140}, v.spriteButtonRound, kWhite, "",
                                        call(&Brava_PauseUICtr::SoundClick), false);
    // The controller gets the icon's image, not the button's, together with both sound sprites, so
    // changing the sprite leaves the round button behind it as it is.
    ctr->soundIgame = UiBuild::Image(UiBuild::Fill(sound, "Icon"), v.spriteSoundOn, kWhite, 0, false);
    Tap("sound", sound);
    Tap("rate_app", UiBuild::Button(card, "RateApp", {-85, -355}, {140, 140}, v.spriteButtonRoundOrange, kWhite, "\u2605",
                                    call(&Brava_PauseUICtr::RateClick)));
    Tap("privacy", UiBuild::Button(card, "Privacy", {85, -355}, {140, 140}, v.spriteButtonRoundPurple, kWhite, "i",
                                   call(&Brava_PauseUICtr::PrivacyPolicy)));
    GameObject* exit = UiBuild::Button(card, "Exit", {255, -355}, {140, 140}, v.spriteButtonRoundRed, kWhite, "",
                                       call(&Brava_PauseUICtr::Exit));
    UiBuild::Image(UiBuild::Fill(exit, "Icon"), v.spriteExit, kWhite, 0, false);
    Tap("exit", exit);
    // Switched off only after its children are built. The controller keeps the group and turns the
    // panel on when it is needed.
    panel->SetActive(false);
    return ctr;
}

Brava_HomeUICtr* BuildHome(GameObject* canvas, GameObject* holder, const MainSceneValues& v) {
    GameObject* panel = UiBuild::Fill(canvas, "HomePanel");
    auto* ctr = holder->AddComponent<Brava_HomeUICtr>();
    ctr->group = Group(panel);
    // The backdrop lets taps through: a tap on empty space starts the game.
    UiBuild::Image(panel, "", Color{0.08f, 0.1f, 0.28f, 0.93f}, 0, false)->fillsScreen = true;
    Label(panel, "Title", {0, 520}, {1000, 200}, "BLOCK PUZZLE", 112, kGold);
    Label(panel, "Subtitle", {0, 380}, {900, 90}, "Fill lines. Clear the board.", 52, kWhite);
    // This area has text but no button. It marks a spot on the open backdrop for the "home_start"
    // tap target, clear of the buttons below.
    GameObject* tapArea = UiBuild::Rect(panel, "TapArea", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 110}, {900, 300});
    UiBuild::Text(tapArea, "Tap anywhere to continue", 56, Color{1, 1, 1, 0.8f});
    Tap("home_start", tapArea);
    // A second controller for the same panel, sharing the group of the first. It is not returned,
    // so BuildMainScene looks it up on the holder to give it its hub; without that lookup it would
    // have none.
    auto* start = holder->AddComponent<Brava_StartGameScript>();
    start->group = ctr->group;
    start->rec = panel->GetComponent<engine::RectTransform>();
    start->developerId = v.developerId;
    Tap("home_hide", UiBuild::Button(panel, "Play", {0, -180}, {620, 170}, v.spriteButtonGreen, kWhite, "PLAY",
                                     [ctr] { ctr->HideHome(); }));
    UiBuild::Button(panel, "MoreGames", {0, -370}, {620, 140}, v.spriteButtonBlue, kWhite, "MORE GAMES",
                    [start] { start->MoreClick(); });
    // The maker's other apps, one icon per kind, under the buttons.
    promo::ListViewLayout row;
    row.builtInList = v.moreAppsList;
    row.position = {0, -600};  // clear of the banner at the bottom
    promo::BuildListViewAds(panel, row);
    panel->SetActive(false);
    return ctr;
}

// The controller gets the whole panel as `popup` and the card's image as `pannel`. The first is
// what appears and disappears, the second is what carries one of the background sprites.
Brava_LostUICtr* BuildGameOver(GameObject* canvas, GameObject* holder, const MainSceneValues& v) {
    GameObject* panel = UiBuild::Fill(canvas, "GameOverPanel");
    auto* ctr = holder->AddComponent<Brava_LostUICtr>();
    ctr->popup = panel;
    ctr->group = Group(panel);
    ctr->listPannelBG = v.gameOverBackgrounds;
    UiBuild::Image(panel, "", kDim)->fillsScreen = true;
    GameObject* card = Card(panel, "Card", {860, 1080}, v);
    ctr->pannel = card->GetComponent<engine::UIImage>();
    // Shows the first background from the start. With an empty list the card keeps the common
    // panel sprite that Card gave it.
    if (!v.gameOverBackgrounds.empty()) ctr->pannel->sprite = v.gameOverBackgrounds.front();
    Label(card, "Title", {0, 410}, {760, 140}, "GAME OVER", 104, kWhite);
    Label(card, "ScoreLabel", {0, 250}, {600, 80}, "SCORE", 56, Color{1, 1, 1, 0.7f});
    ctr->scoreText = UiBuild::Text(UiBuild::Rect(card, "Score", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 130}, {700, 170}),
                                   "0", 150, kWhite);
    GameObject* cup = UiBuild::Rect(card, "Cup", {0.5f, 0.5f}, {0.5f, 0.5f}, {-120, -30}, {80, 80});
    UiBuild::Image(cup, v.spriteTrophy, kWhite, 0, false);
    ctr->bestText = UiBuild::Text(UiBuild::Rect(card, "Best", {0.5f, 0.5f}, {0.5f, 0.5f}, {60, -30}, {300, 90}), "0",
                                  70, kGold);
    Tap("try_again", UiBuild::Button(card, "TryAgain", {0, -230}, {620, 160}, v.spriteButtonGreen, kWhite, "TRY AGAIN",
                                     [ctr] { ctr->TryAgainButton(); }));
    Tap("rate", UiBuild::Button(card, "Rate", {0, -410}, {620, 130}, v.spriteButtonBlue, kWhite, "RATE US",
                                [ctr] { ctr->RateClick(); }));
    panel->SetActive(false);
    return ctr;
}

// Builds the star rating popup. Its card rests at a scale of 0.75, so sizes are written at full
// scale while offsets are multiplied by k; a new element needs the same treatment to land in the
// right place.
Brava_PopupRateUICtr* BuildRatePopup(GameObject* canvas, GameObject* holder, const MainSceneValues& v) {
    GameObject* popup = UiBuild::Fill(canvas, "RatePopup");
    auto* ctr = holder->AddComponent<Brava_PopupRateUICtr>();
    ctr->popup = popup;
    ctr->starOn = v.spriteStarOn;
    ctr->starOff = v.spriteStarOff;
    UiBuild::Image(popup, "", kDim)->fillsScreen = true;
    GameObject* card = Card(popup, "Pannel", {1100, 1000}, v);
    card->transform().SetLocalScale({0.75f, 0.75f, 0.75f});
    ctr->pannel = card;
    // The panel rests at 0.75; an element scales around its own centre, so
    // the offsets inside the panel are given at that scale.
    const float k = 0.75f;
    Label(card, "Title", {0, 360 * k}, {1000, 130}, "ENJOYING THE GAME?", 62, kWhite);
    ctr->textRate = Label(card, "Prompt", {0, -170 * k}, {1000, 100}, "Tap a star to rate us", 60, Color{1, 1, 1, 0.8f});
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star" + std::to_string(i + 1);
        // With k at 0.75 the stars stand at x -300, -150, 0, 150 and 300. A star of 180 shows at
        // 135 on the resting card, which leaves 15 between neighbours.
        GameObject* s = UiBuild::Rect(card, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {(-400.0f + 200.0f * i) * k, 80 * k},
                                      {180, 180});
        auto* star = s->AddComponent<Brava_RateStarUICtr>();
        star->starImg = UiBuild::Image(s, v.spriteStarOff, kWhite);
        // Star numbers run from 1 to 5 while starList is indexed from 0, so star n sits at index n
        // - 1. That holds because the stars are appended in the order they are numbered.
        star->starNumber = i + 1;
        star->popupRate = ctr;
        // `star` is a new variable on each pass of the loop, so each handler keeps its own star
        // rather than the last one.
        s->AddComponent<engine::UIButton>()->AddListener([star] { star->HandleClickStar(); });
        ctr->starList.push_back(star);
        Tap("star" + std::to_string(i + 1), s);
    }
    ctr->submit = UiBuild::Button(card, "Submit", {0, -330 * k}, {560, 150}, v.spriteButtonGreen, kWhite, "SUBMIT",
                                  [ctr] { ctr->HandleSubmit(); }, false);  // grows in by itself
    Tap("rate_submit", ctr->submit);
    GameObject* close = UiBuild::Button(card, "Close", {470 * k, 420 * k}, {120, 120}, v.spriteButtonRoundRed, kWhite, "",
                                        [ctr] { ctr->CloseBtn(); });
    UiBuild::Image(UiBuild::Fill(close, "Icon"), v.spriteClose, kWhite, 0, false);
    Tap("rate_close", close);
    popup->SetActive(false);
    return ctr;
}

effects::Brava_FaderController* BuildFader(GameObject* canvas, GameObject* holder, const MainSceneValues& v) {
    auto* f = holder->AddComponent<effects::Brava_FaderController>();
    f->durationFade = v.durationFade;
    f->durationFadeOut = v.durationFadeOut;
    f->durationSwich = v.durationSwich;
    // The cover must be made after the panels it hides, since later children of the canvas are
    // drawn on top. It starts inactive, so the scene is not covered before a fade begins.
    GameObject* cover = UiBuild::Fill(canvas, "FadeCover");
    f->image = UiBuild::Image(cover, "", v.coverColor);
    f->image->fillsScreen = true;
    cover->SetActive(false);
    return f;
}

// Makes an icon that lives in the world rather than on the canvas. The collider has the size of
// the sprite, so the area that takes taps matches the picture. The listener T is added last, when
// the renderer and the collider are already on the object.
template <class T>
GameObject* WorldIcon(const std::string& name, engine::Vec3 pos, const std::string& sprite, float size) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(pos);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = sprite;
    sr->size = {size, size};
    sr->sortingOrder = 20;
    o->AddComponent<engine::BoxCollider2D>()->size = {size, size};
    o->AddComponent<T>();
    return o;
}

void BuildBoardBackdrop(const MainSceneValues& v) {
    GameObject* root = GameObject::Create("BoardBackdrop");
    const float cols = static_cast<float>(v.play.numberCol), rows = static_cast<float>(v.play.numberRow);
    GameObject* plate = GameObject::Create("Plate", root);
    // Cells are centred on whole coordinates, so the middle of the board is half a cell short of
    // half its width. Ten columns run from 0 to 9 and are centred on 4.5; the plate then reaches
    // from -0.5 to 9.5, plus the margin on each side.
    plate->transform().SetPosition({(cols - 1) / 2, (rows - 1) / 2, 1});
    auto* pr = plate->AddComponent<engine::SpriteRenderer>();
    pr->sprite = v.boardPlateSprite;
    pr->color = v.boardPlateColor;
    pr->size = {cols + 2 * v.boardPlateMargin, rows + 2 * v.boardPlateMargin};
    pr->sortingOrder = -60;
    for (int r = 0; r < v.play.numberRow; ++r) {
        for (int c = 0; c < v.play.numberCol; ++c) {
            GameObject* tile = GameObject::Create("Cell", root);
            // Column is x and row is y, with row 0 at the bottom. The tiles must use the same
            // mapping as the board's pieces, or blocks would not sit on their cells.
            tile->transform().SetPosition({static_cast<float>(c), static_cast<float>(r), 1});
            auto* tr = tile->AddComponent<engine::SpriteRenderer>();
            tr->sprite = v.cellTileSprite;
            tr->color = v.cellTileColor;
            tr->size = {v.cellTileSize, v.cellTileSize};
            // Drawn above the plate at -60, which is itself above the background mesh at -100.
            tr->sortingOrder = -50;
        }
    }
}

// The game's listeners live as long as the program; each scene build rewires them.
ScreenListeners& Listeners() {
    static ScreenListeners listeners;
    return listeners;
}
}  // namespace

// Runs once for each build of the scene. Order matters throughout: audio, palette and screen fit
// come before the board, the board before the screens that show its model, and the holder is
// activated at the end.
void BuildMainScene(const MainSceneValues& v) {
    // Camera and background.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform().SetPosition(v.cameraPosition);
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->backgroundColor = v.cameraBackground;
    GameObject* bg = GameObject::Create("Background");
    // Centred on the camera rather than the board, and far back at z 10, so moving the camera
    // position in the values moves the background along with it.
    bg->transform().SetPosition({v.cameraPosition.x, v.cameraPosition.y, 10});
    bg->transform().SetLocalScale({40, 40, 1});
    bg->AddComponent<engine::MeshRenderer>()->sortingOrder = -100;
    auto* bgMesh = bg->AddComponent<effects::BgQuadMesh>();
    bgMesh->color0 = v.bgTop;
    bgMesh->color1 = v.bgBottom;
    bgMesh->f = v.bgBand;

    BuildBoardBackdrop(v);
    BuildAudio(v);

    GameObject* paletteObj = GameObject::Create("Palette");
    // Inactive until `preload` is set, so the palette does not start up with the default value.
    paletteObj->SetActive(false);
    auto* palette = paletteObj->AddComponent<effects::Brava_ColourCtr>();
    palette->preload = v.palettePreload;
    paletteObj->SetActive(true);

    // The shader-wide grey switch, for scene bindings.
    auto* grey = GameObject::Create("ShaderGrey")->AddComponent<effects::Brava_ColorController>();
    grey->durationGray = v.shaderGreyDuration;
    grey->maxGray = v.shaderMaxGray;

    auto* fit = GameObject::Create("ScreenFit")->AddComponent<effects::Brava_ScreenController>();
    fit->cam = cam;
    fit->distanceEdge = v.distanceEdge;
    fit->orthographicSizeMin = v.orthographicSizeMin;
    fit->myR = v.play.numberRow;
    fit->myC = v.play.numberCol;
    // Called once the camera, the limits and the board size are all set, so that the view is
    // fitted to this board and not to default fields.
    fit->FixMultiScreen();

    GameObject::Create("ClearBurst")->AddComponent<effects::ClearBurst>();
    Brava_ScoreController* scoreCtr = BuildScoreEffects(v);
    // Wired before the board is built, so the listeners already point to this scene's palette and
    // screen fit rather than to those of an earlier build.
    Listeners().Wire(palette, fit);

    // The play side: board, tray, drag, hint, tutorial and the game hub.
    GameObject* gameRoot = GameObject::Create("Game");
    play::PlayObjects playObjects;
    std::string error;
    // A failure is logged and the build goes on, so the screens still appear. The hub or the grid
    // may then be null, which is why both are tested before use below.
    if (!play::BuildPlayObjects(gameRoot, v.play, playObjects, error)) {
        engine::Log::Error("MainScene: the board could not be built: " + error);
    }
    if (playObjects.hub) {
        playObjects.hub->colorControl = palette;
        playObjects.hub->scoreCtr = scoreCtr;
        playObjects.hub->screenCtr = fit;
    }

    // Icons above the board.
    GameObject* soundIcon = WorldIcon<Brava_SoundTopbarListener>("SoundIcon", v.soundIconPosition, v.spriteSoundOn, v.iconSize);
    auto* soundListener = soundIcon->GetComponent<Brava_SoundTopbarListener>();
    soundListener->soundRender = soundIcon->GetComponent<engine::SpriteRenderer>();
    soundListener->soundOn = v.spriteSoundOn;
    soundListener->soundOff = v.spriteSoundOff;
    // Comes after the renderer and both sprites are set, and after BuildAudio has filled in the
    // sound switches, so the icon can match the current setting instead of the sprite it was made
    // with.
    soundListener->CheckSound();
    Tap("sound_icon", soundIcon);
    GameObject* pauseIcon = WorldIcon<Brava_PauseGameListener>("PauseIcon", v.pauseIconPosition, v.spritePause, v.iconSize);
    Tap("pause_icon", pauseIcon);

    // The screens: one canvas, panels in drawing order.
    GameObject* canvas = UiBuild::Canvas("MainCanvas", 0);
    GameObject* holder = GameObject::Create("UIController");
    // Keeps all the screen controllers asleep while they are built and linked. They refer to each
    // other, to the board and to the score effects, and some of these do not exist yet.
    holder->SetActive(false);
    auto* hub = holder->AddComponent<Brava_MainUIController>();
    // From here the order of the calls is the order of drawing: header, home, pause, game over,
    // rating, blur, fade cover. Moving a call changes which panel lies on top.
    hub->inGameScript = BuildHeader(canvas, holder, v);
    hub->inGameScript->scoreCtr = scoreCtr;
    Brava_InGameUICtr* header = hub->inGameScript;
    // The callback keeps the header and looks up the cup and its shaker when it runs, so a missing
    // one means no shake rather than a crash.
    scoreCtr->onNewHighScore = [header] {
        // The trophy beside the best score hops and wobbles with the banner.
        if (header->cup)
            if (auto* s = header->cup->GetComponent<effects::Brava_CupShaker>()) s->StartShake();
    };
    hub->uiHomeHandler = BuildHome(canvas, holder, v);
    hub->pauseScript = BuildPause(canvas, holder, v);
    hub->lostScript = BuildGameOver(canvas, holder, v);
    hub->popupRate = BuildRatePopup(canvas, holder, v);
    GameObject* blur = UiBuild::Fill(canvas, "Blur");
    // An alpha of 0 makes this cover invisible. Its use is as a full-screen layer above the
    // panels, and it is made inactive so that it does not lie over them from the start.
    UiBuild::Image(blur, "", Color{0, 0, 0, 0})->fillsScreen = true;
    blur->SetActive(false);
    hub->blur = blur;
    hub->faderScript = BuildFader(canvas, holder, v);
    // The view that follows the banner. The screen layout keeps the banner's
    // own band below the play area, so its backdrop is an empty strip.
    GameObject* bannerBackdrop = UiBuild::Rect(canvas, "BannerBackdrop", {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 0});
    auto* bannerView = GameObject::Create("SyncToBanner", canvas)->AddComponent<ads::SyncToBanner>();
    bannerView->bannerUiBackground = bannerBackdrop->GetComponent<engine::RectTransform>();
    hub->soundTopbarListener = soundListener;
    hub->timeCtr = holder->AddComponent<Brava_TimeController>();
    // The screens show the board's game and start games on the game hub.
    hub->gameCtr = playObjects.hub;
    // Links the two hubs both ways: the screens reach the game through gameCtr, and the game
    // reaches the screens through screenSide.
    if (playObjects.hub) playObjects.hub->screenSide = hub;
    if (playObjects.grid) {
        // Points into the grid component, which owns the model, so the pointer is good as long as
        // the grid lives. The header, the game over screen and the timer share this one model and
        // so read the same game. Without a grid their pointers are left as they were.
        game::GameModel* model = &playObjects.grid->model;
        hub->inGameScript->model = model;
        hub->lostScript->model = model;
        hub->lostScript->grid = playObjects.grid;
        hub->timeCtr->model = model;
    }
    // Every panel and icon reaches the screen hub through this reference.
    holder->AddComponent<Brava_BackButtonListener>()->hub = hub;
    header->hub = hub;
    hub->uiHomeHandler->hub = hub;
    // Finds the start script that BuildHome added to the holder, so BuildHome must have run before
    // this line.
    holder->GetComponent<Brava_StartGameScript>()->hub = hub;
    hub->pauseScript->hub = hub;
    hub->lostScript->hub = hub;
    hub->popupRate->hub = hub;
    soundListener->hub = hub;
    pauseIcon->GetComponent<Brava_PauseGameListener>()->hub = hub;
    auto* icons = holder->AddComponent<HeaderIconsView>();
    // The icons are world objects and not children of the header panel, so hiding the header does
    // not hide them by itself. The view is given both sides to relate them.
    icons->icons = {soundIcon, pauseIcon};
    icons->header = hub->inGameScript->group ? hub->inGameScript->group->gameObject() : nullptr;
    // Must stay last. Activated any earlier, the controllers could start up with a null hub or
    // model.
    holder->SetActive(true);
}

}  // namespace app
