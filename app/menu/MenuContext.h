#pragma once
#include <string>
#include <vector>

#include "app/menu/StateMachine.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"

class MainMenuBuilder;

// What every screen of the menu installs itself into. The menu scene makes the shared parts
// (the canvas with the content's picture and the cream backdrop, the state machine's object,
// the builder that fills the lists, the sound sources) and then runs one installer a screen, in
// drawing order. An installer builds its screen under Canvas, adds its state to the machine's
// object and wires its buttons; what a later screen needs of an earlier one is left here.
struct MenuContext {
    // "Menu": the screens go under it, each drawn over those installed before it.
    engine::GameObject& Canvas;
    // "Menu/Background": the content's picture, behind everything.
    engine::RawImage& Background;
    // "Menu/White": the cream backdrop behind the sub-screens, hidden until one is entered.
    engine::GameObject& White;
    // "StateMachine": the machine and its controller; the states go on it too.
    engine::GameObject& States;
    StateMachine& Machine;
    StateMachineController& Controller;
    // On the canvas: fills the lists when the menu opens; each screen gives it its list and the
    // card it copies.
    MainMenuBuilder& Builder;
    // "Menu/Sound" and "Menu/Sound/Music": the voice that greets the child and speaks the mats,
    // and the menu's music. They play under every screen.
    engine::AudioSource& Voice;
    engine::AudioSource& Music;

    // Left by the games screen: the way into the sound settings and the parents' gate.
    engine::Ref<engine::Button> SettingsButton;
    engine::Ref<engine::Button> ParentsModeButton;

    // A state of the menu, on the machine's object; the machine registers it when the menu
    // starts.
    template <class S>
    S& AddState() {
        return States.AddComponent<S>();
    }
    // The state of that class an earlier screen added; null when that screen is not installed.
    template <class S>
    S* Find() const {
        return States.GetComponent<S>();
    }

    // The shared parts of a new menu, on the scene being built.
    static MenuContext Create();
};

// A screen of the menu: it builds itself into the context.
using MenuInstaller = void (*)(MenuContext&);
// Makes the shared parts and runs the installers, in this (drawing) order.
MenuContext BuildMenu(const std::vector<MenuInstaller>& installers);

// The pictures of assets/art that the menu shows, for a scene before it to decode ahead
// (PrefetchArt), so that the menu's first frame does not wait for them.
const std::vector<std::string>& MenuArt();
