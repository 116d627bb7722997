#pragma once
// The screens before a level:
//   splash_manage.h       the splash and the terms-and-consent panel (both scenes)
//   start_scene.h         the start screen: play, more games, sound, the exit dialog
//   main_menu_char_eyes.h the start screen's title fill and blinking character
//   main_menu_scene.h     a second, simpler main menu
//   ui_level_selection.h  the level list: locks, the unlock animation, loading
//   level_stars.h         the best stars on each level button
//   selection_scene.h     a second, simpler level selection
//   ad_requests.h         every request the front end makes to the ads facade
//   settings_screen.h     the settings as a screen of the stack (its panel: core/settings_panel.h)
