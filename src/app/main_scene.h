#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/engine/math_types.h"
#include "play/play_scene_builder.h"

namespace app {

// Every value of the main scene that is set in the scene rather than by code.
struct MainSceneValues {
    play::PlaySceneValues play;

    // Camera: centred on the board, a little low so the header has room.
    engine::Vec3 cameraPosition{4.5f, 3.4f, -10};
    float distanceEdge = 1.0f;
    float orthographicSizeMin = 8.0f;
    engine::Color cameraBackground{0.07f, 0.08f, 0.2f, 1};

    // Background gradient (top band, bottom band, centre blend).
    engine::Color bgTop{0.16f, 0.2f, 0.48f, 1};
    engine::Color bgBottom{0.06f, 0.06f, 0.2f, 1};
    float bgBand = 0.25f;

    // The board's backdrop: a rounded plate and one faint tile per cell.
    std::string boardPlateSprite = "panel_dark";
    engine::Color boardPlateColor{0.05f, 0.06f, 0.18f, 0.85f};
    float boardPlateMargin = 0.35f;
    std::string cellTileSprite = "cell_empty";
    engine::Color cellTileColor{1, 1, 1, 0.9f};
    float cellTileSize = 0.96f;

    // Fader.
    float durationFade = 0.25f;
    float durationFadeOut = 0.25f;
    float durationSwich = 0.25f;
    engine::Color coverColor{0.03f, 0.03f, 0.1f, 1};

    // The shader-wide grey switch.
    float shaderGreyDuration = 1.0f;
    float shaderMaxGray = 1.0f;

    // Loading the palette.
    int palettePreload = 10;

    // Floating scores and praise images.
    float scoreDelay = 0.15f;
    float scoreDuration = 0.9f;
    engine::Color scoreStartColor{1, 1, 1, 1};
    engine::Color scoreEndColor{1, 0.95f, 0.6f, 0};
    float scoreTextSize = 0.9f;
    engine::Vec2 praiseSize{6.0f, 2.0f};
    // Where praise images stand, from the moment one is taken (the board's centre).
    engine::Vec3 praisePosition{4.5f, 4, 0};
    // The new-best banner stands clear above a praise image shown with it.
    engine::Vec3 newBestPosition{4.5f, 7.5f, 0};
    engine::Vec2 newBestSize{5.4f, 1.8f};

    // Game-over panel backgrounds (a random one after the second game).
    std::vector<std::string> gameOverBackgrounds{"gameover_bg_0", "gameover_bg_1", "gameover_bg_2"};

    // The tappable icons above the board (world units).
    engine::Vec3 soundIconPosition{0.0f, 10.35f, 0};
    engine::Vec3 pauseIconPosition{9.0f, 10.35f, 0};
    float iconSize = 0.95f;

    // Sounds: clip names are the sound names; volumes per sound.
    float soundVolume = 0.8f;
    float soundBgVolume = 0.5f;
    float soundScoreVolume = 0.6f;
    bool isSoundOn = true;
    bool isSoundBgOn = true;

    // The more-apps row on the home panel until a remote list arrives; its
    // picture names are the game's own icons of those apps.
    std::string moreAppsList = "{\"list_view_ads\":[{\"app_name\":\"Jewel Quest\",\"type_app\":\"match3\",\"store_link\":\"https://play.google.com/store/apps/details?id=com.brava.jewelquest\",\"img_link\":\"more_app_jewel\"},{\"app_name\":\"Word Link\",\"type_app\":\"word\",\"store_link\":\"https://play.google.com/store/apps/details?id=com.brava.wordlink\",\"img_link\":\"more_app_word\"},{\"app_name\":\"Sudoku Daily\",\"type_app\":\"logic\",\"store_link\":\"https://play.google.com/store/apps/details?id=com.brava.sudoku\",\"img_link\":\"more_app_sudoku\"},{\"app_name\":\"Bubble Pop\",\"type_app\":\"arcade\",\"store_link\":\"https://play.google.com/store/apps/details?id=com.brava.bubblepop\",\"img_link\":\"more_app_bubble\"}]}";

    // The maker's store account for "more games".
    std::string developerId = "Brava+Studio";

    // Sprites.
    std::string spritePanel = "panel";
    std::string spritePanelDark = "panel_dark";
    std::string spriteButtonGreen = "button_green";
    std::string spriteButtonBlue = "button_blue";
    std::string spriteButtonOrange = "button_orange";
    std::string spriteButtonRound = "button_round_blue";
    std::string spriteButtonRoundOrange = "button_round_orange";
    std::string spriteButtonRoundPurple = "button_round_purple";
    std::string spriteButtonRoundRed = "button_round_red";
    std::string spritePause = "icon_pause";
    std::string spriteSoundOn = "icon_sound_on";
    std::string spriteSoundOff = "icon_sound_off";
    std::string spriteHome = "icon_home";
    std::string spriteRestart = "icon_restart";
    std::string spritePlay = "icon_play";
    std::string spriteClose = "icon_close";
    std::string spriteExit = "icon_exit";
    std::string spriteTrophy = "icon_trophy";
    std::string spriteStarOn = "star_on";
    std::string spriteStarOff = "star_off";
    std::string spriteNewBest = "praise_new_best";
    std::string spriteRays = "light_rays";
    std::array<std::string, 4> praise{"praise_good", "praise_exellent", "praise_perfect", "praise_high_score"};
};

// Builds "MainScene" with these values: camera, background, the play side,
// the header, the screen panels, sounds and the hooks between them.
void BuildMainScene(const MainSceneValues& values);
// The values the registered "MainScene" is built with (change before loading).
MainSceneValues& MainValues();

}  // namespace app
