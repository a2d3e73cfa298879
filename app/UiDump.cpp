#include "app/UiDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/UiPath.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/heroes/HeroController.h"
#include "battle/hud/DamageTextHandler.h"
#include "battle/match/GameManager.h"
#include "framework/util/StringExt.h"
#include "platform/rendering/Camera.h"
#include "battle/hud/HUDController.h"
#include "battle/hud/HUDHeal.h"
#include "battle/mobs/MobController.h"
#include "battle/tutorial/TutorialHandler.h"
#include "presentation/views/BaseView.h"
#include "progression/cards/UIHero3D.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISoundLibrary.h"
#include "presentation/views/DialogManager.h"
#include "presentation/audio/MusicController.h"
#include "presentation/views/UIPageSwiper.h"
#include "presentation/views/ViewManager.h"

// GCC 12 reports string concatenations with a literal as overlapping copies (its bug 105651).
#pragma GCC diagnostic ignored "-Wrestrict"

namespace gatehold::app {

using platform::GameObject;

namespace {
void IndexTree(GameObject& object, int64_t& next, std::map<const GameObject*, int64_t>& index) {
    index[&object] = next++;
    for (GameObject* child : object.Children()) IndexTree(*child, next, index);
}

std::string Hex(const platform::Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(platform::math::Clamp01(v) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// Texts below are put together by appending: GCC 12's Release build misreads a literal put in
// front of a string (`" " + text`) as an oversized copy.
std::string ColourPart(const platform::Color& c) {
    std::string part;
    if (c == platform::Color::White()) return part;
    part += ' ';
    part += Hex(c);
    return part;
}

std::vector<std::string> Lines(const GameObject& object, int depth, const std::optional<platform::Rect>& clip);

// The child of that name and index among its same-named siblings, or none.
GameObject* FindChild(const GameObject& parent, const UiPathStep& step) {
    size_t seen = 0;
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        GameObject* child = parent.GetChild(i);
        if (child->Name() == step.name && seen++ == step.index) return child;
    }
    return nullptr;
}

// What one object shows, or "" when it shows nothing of its own.
std::string Parts(const GameObject& object) {
    std::vector<std::string> parts;
    for (auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* text = dynamic_cast<const platform::Text*>(c.get())) {
            parts.push_back("text " + StringExt::JsonQuoted(text->text) + ColourPart(text->color));
        } else if (auto* image = dynamic_cast<const platform::Image*>(c.get())) {
            std::string p = "image " + StringExt::JsonQuoted(image->sprite);
            if (image->type == platform::Image::Type::Filled) p += " fill " + UiDump::Number(image->FillAmount());
            parts.push_back(p + ColourPart(image->color));
        } else if (auto* button = dynamic_cast<const platform::Button*>(c.get())) {
            parts.push_back(button->interactable ? "button" : "button not interactable");
        } else if (auto* toggle = dynamic_cast<const platform::Toggle*>(c.get())) {
            parts.push_back(std::string("toggle ") + (toggle->IsOn() ? "on" : "off") +
                            (toggle->interactable ? "" : " not interactable"));
        } else if (auto* input = dynamic_cast<const platform::InputField*>(c.get())) {
            std::string p = "input " + StringExt::JsonQuoted(input->Text());
            if (input->Text().empty() && !input->placeholder.empty()) p += " placeholder " + StringExt::JsonQuoted(input->placeholder);
            if (!input->interactable) p += " not interactable";
            parts.push_back(p);
        } else if (auto* pager = dynamic_cast<const UIPageSwiper*>(c.get())) {
            // Every page is listed wherever the panel stands, so the page and the panel's place
            // are what tell a turned page from one that sprang back.
            const auto* panel = object.GetComponent<platform::RectTransform>();
            parts.push_back("pager page " + std::to_string(pager->currentPage + 1) + " of " +
                            std::to_string(pager->totalPages) + " at " +
                            UiDump::Number(panel ? panel->AnchoredPosition().x : 0));
        } else if (auto* stand = dynamic_cast<const UIHero3D*>(c.get())) {
            // The model draws nothing a dump could show: the stand names whom it shows.
            if (const std::string shown = stand->Describe(); !shown.empty()) parts.push_back("3D: " + shown);
        }
    }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
    return out;
}

// The object's name as a path step: quoted when it must be, with its index among its siblings of
// the same name when it has any.
std::string StepName(const GameObject& object) {
    std::string step = UiPath::Step(object.Name());
    const GameObject* parent = object.Parent();
    if (!parent) return step;
    size_t index = 0;
    size_t same = 0;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        const GameObject* sibling = parent->GetChild(i);
        if (sibling->Name() != object.Name()) continue;
        if (sibling == &object) index = same;
        ++same;
    }
    return same > 1 ? step + "[" + std::to_string(index) + "]" : step;
}

// The screen area the player sees of what lies below an object: what its masks and the viewports
// of its scroll views leave of `clip`.
std::optional<platform::Rect> ClipBelow(const GameObject& object, std::optional<platform::Rect> clip) {
    auto narrow = [&clip](const platform::Rect& r) {
        if (!clip) {
            clip = r;
            return;
        }
        const float x0 = std::max(clip->xMin(), r.xMin()), y0 = std::max(clip->yMin(), r.yMin());
        const float x1 = std::min(clip->xMax(), r.xMax()), y1 = std::min(clip->yMax(), r.yMax());
        clip = platform::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    };
    if (auto* mask = object.GetComponent<platform::Mask>(); mask && mask->IsActiveAndEnabled())
        if (auto* rect = object.GetComponent<platform::RectTransform>()) narrow(rect->ScreenRect());
    if (auto* scroll = object.GetComponent<platform::ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
        narrow(scroll->Viewport().ScreenRect());
    return clip;
}

// Whether the object lies wholly outside the visible area (an edge touching it is outside).
bool OutsideClip(const GameObject& object, const std::optional<platform::Rect>& clip) {
    if (!clip) return false;
    auto* rect = object.GetComponent<platform::RectTransform>();
    if (!rect) return false;
    const platform::Rect r = rect->ScreenRect();
    return r.xMax() <= clip->xMin() || r.xMin() >= clip->xMax() || r.yMax() <= clip->yMin() || r.yMin() >= clip->yMax();
}

std::string Indent(int depth) { return std::string(static_cast<size_t>(depth) * 2, ' '); }

// The lines of an object's visible children: those scrolled or masked out of sight are named
// apart, on one "(hidden by scroll)" line after the others.
std::vector<std::string> ChildLines(const GameObject& object, int depth, const std::optional<platform::Rect>& outer) {
    const std::optional<platform::Rect> clip = ClipBelow(object, outer);
    std::vector<std::string> out;
    std::string hidden;
    for (GameObject* child : object.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto lines = Lines(*child, depth, clip);
        if (lines.empty()) continue;
        if (OutsideClip(*child, clip)) {
            hidden += (hidden.empty() ? "" : ", ") + StepName(*child);
        } else {
            out.insert(out.end(), lines.begin(), lines.end());
        }
    }
    if (!hidden.empty()) out.push_back(Indent(depth) + "(hidden by scroll) " + hidden);
    return out;
}

// The lines of `object`'s visible subtree; empty when nothing below it shows anything.
std::vector<std::string> Lines(const GameObject& object, int depth, const std::optional<platform::Rect>& clip) {
    std::vector<std::string> below = ChildLines(object, depth + 1, clip);
    std::string parts = Parts(object);
    if (parts.empty() && below.empty()) return {};
    std::vector<std::string> out;
    out.push_back(Indent(depth) + StepName(object) + (parts.empty() ? "" : ": " + parts));
    out.insert(out.end(), below.begin(), below.end());
    return out;
}

// "at X, Y": an element's screen centre in pixels.
std::string At(const GameObject& element) {
    auto* rect = element.GetComponent<platform::RectTransform>();
    if (!rect) return "";
    const platform::Vector2 c = rect->ScreenCenter();
    return " at " + UiDump::Number(c.x) + ", " + UiDump::Number(c.y);
}

template <class T>
T* InParents(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// The battle's HUD canvas: each shown health bar with its mob, then the damage numbers rising
// now. Nothing while no HUD controller is in the scene.
std::string HudLines() {
    HUDController* hud = HUDController::Live();
    if (!hud || !hud->gameObject().ActiveInHierarchy()) return "";
    struct Bar {
        bool local;
        int32_t number;
        std::string line;
    };
    std::vector<Bar> bars;
    size_t hidden = 0;
    for (HUDHeal* heal : platform::Engine::FindObjectsOfType<HUDHeal>()) {
        GameObject* element = heal->Element();
        if (!element || !heal->gameObject().ActiveInHierarchy() || !element->ActiveInHierarchy()) continue;
        if (!heal->Shown()) {
            ++hidden;
            continue;
        }
        const auto* mob = InParents<MobController>(heal->gameObject());
        if (!mob) continue;
        // The mob's own data is a clone, which does not keep the board: the bar's colour does.
        const bool local = heal->IsMC();
        const std::string name = mob->DisplayName();
        const UIHPBar* bar = heal->Bar();
        const platform::Image* fill = bar ? bar->healBar.Get() : nullptr;
        const platform::Image* shield = bar ? bar->shield.Get() : nullptr;
        std::string line = std::string("  bar ") + (local ? "local" : "opponent") + " #" + std::to_string(mob->SpawnNumber) + " " +
                           name + ": health " + std::to_string(mob->Heal) + "/" + std::to_string(mob->MaxHeal) + ", fill " +
                           UiDump::Number(fill ? fill->FillAmount() : 0);
        if (mob->HealShield > 0) line += ", shield " + std::to_string(mob->HealShield) + " fill " + UiDump::Number(shield ? shield->FillAmount() : 0);
        bars.push_back({local, mob->SpawnNumber, line + At(*element)});
    }
    std::stable_sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) {
        if (a.local != b.local) return a.local;
        return a.number < b.number;
    });
    std::string out;
    for (const Bar& bar : bars) out += bar.line + "\n";
    if (hidden) out += "  (not hit yet) " + std::to_string(hidden) + (hidden == 1 ? " bar\n" : " bars\n");
    for (const DamageTextHandler* numbers : platform::Engine::FindObjectsOfType<DamageTextHandler>()) {
        if (!numbers->gameObject().ActiveInHierarchy()) continue;
        for (const DamageTextHandler::Rising& rising : numbers->RisingNow()) {
            const GameObject* text = rising.text.Get();
            if (!text || !text->ActiveInHierarchy()) continue;
            const auto* label = text->GetComponent<platform::Text>();
            out += "  number " + StringExt::JsonQuoted(label ? label->text : std::string()) + (label ? " " + Hex(label->color) : std::string()) +
                   At(*text) + "\n";
        }
    }
    // Out of a match the canvas holds nothing, and the dump says nothing of it.
    if (out.empty()) return "";
    return "hud " + hud->gameObject().Name() + " (HUDController) sorting " +
           std::to_string(platform::Canvas::SortingOrderOf(hud->gameObject())) + "\n" + out;
}

// A shown element's path, as a script names it: the view or dialog, then the objects below it.
std::string PathOf(const GameObject& element) {
    std::vector<std::string> steps;
    const GameObject* o = &element;
    for (; o; o = o->Parent()) {
        if (const auto* view = o->GetComponent<BaseView>()) {
            steps.push_back(UiPath::Step(view->name));
            break;
        }
        steps.push_back(StepName(*o));
    }
    if (!o) return element.Name();
    std::string path;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

// The local board during a match: its heroes by slot with their grade and level, and where each
// stands on the screen, so that a script can aim a touch at it.
std::string BoardLines() {
    const GameManager* manager = platform::Engine::FindObjectOfType<GameManager>();
    const CharacterController* board = manager ? manager->MainCharacter.Get() : nullptr;
    if (!board || !board->gameObject().ActiveInHierarchy() || board->Slots.empty()) return "";
    const platform::Camera* camera = platform::Camera::Main();
    std::string out = "board local: " + std::to_string(board->UsedSlot()) + " of " + std::to_string(board->MaxSlot) + " slots used\n";
    for (const ActorSlot* slot : board->Slots) {
        const HeroController* hero = slot ? slot->HeroInSlot.Get() : nullptr;
        if (!hero) continue;
        out += "  slot " + std::to_string(slot->id) + ": " + hero->Data.Detail.Name() + " star " + std::to_string(hero->Star()) +
               " level " + std::to_string(hero->Data.Level);
        if (camera) {
            const platform::Vector3 s = camera->WorldToScreenPoint(slot->transform().Position());
            out += " at " + UiDump::Number(s.x) + ", " + UiDump::Number(s.y);
        }
        out += "\n";
    }
    return out;
}

// What the tutorial's hand points at while it shows.
std::string TutorialLine() {
    const TutorialHandler* tutorial = TutorialHandler::Live();
    if (!tutorial || !tutorial->HandShown()) return "";
    const TutorialHandler::Pointing& p = tutorial->Showing();
    const std::string what = p.step < 0 ? "merge hint" : "step " + std::to_string(p.step);
    if (const GameObject* target = p.tapTarget.Get()) return "tutorial: " + what + ", the hand taps " + PathOf(*target) + "\n";
    if (p.fromSlot >= 0 && p.toSlot >= 0)
        return "tutorial: " + what + ", the hand drags the hero on slot " + std::to_string(p.fromSlot) + " onto slot " +
               std::to_string(p.toSlot) + "\n";
    return "tutorial: " + what + ", the hand shows\n";
}

// "music: "Menu Theme" playing 0 dB" while a track plays (the level of the music group, when the
// controller has one); nothing otherwise.
std::string MusicLine() {
    if (!MusicController::Exists()) return "";
    const MusicController* music = MusicController::Ins();
    if (!music) return "";
    const std::optional<MusicConfig> track = music->PlayingTrack();
    if (!track) return "";
    std::string line = "music: " + StringExt::JsonQuoted(track->name) + " playing";
    float decibels = 0;
    if (music->musicGroupMixer && music->musicGroupMixer->GetVolume(decibels))
        line += " " + UiDump::Number(decibels) + " dB";
    return line + "\n";
}

// "sounds playing: "Hit" "Boom"": the clips of the live audio sources that play now, in the
// order the sources were made; the music players are on the music line.
std::string PlayingSoundsLine() {
    const MusicController* music = MusicController::Exists() ? MusicController::Ins() : nullptr;
    std::string clips;
    for (const platform::AudioSource* source : platform::Engine::FindObjectsOfType<platform::AudioSource>()) {
        if (music && (source == music->menuMusicPlayer.Get() || source == music->ingameMusicPlayer.Get())) continue;
        if (!source->isPlaying() || !source->clip()) continue;
        clips += ' ';
        clips += StringExt::JsonQuoted(source->clip()->name());
    }
    return clips.empty() ? "" : "sounds playing:" + clips + "\n";
}
}  // namespace

std::string UiDump::Number(float value) {
    if (std::fabs(value) < 0.0005f) value = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(value));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::vector<ShownPanel> UiDump::ShownPanels() {
    std::vector<ShownPanel> panels;
    if (ViewManager::Exists()) {
        for (auto& [name, view] : ViewManager::Ins()->Views())
            if (view && view->gameObject().ActiveInHierarchy() && view->IsShowing())
                panels.push_back({"view", view.Get(), platform::Canvas::SortingOrderOf(view->gameObject())});
    }
    if (DialogManager::Exists()) {
        for (auto& dialog : DialogManager::Ins()->ShowingDialogs())
            if (dialog && dialog->IsShown() && dialog->gameObject().ActiveInHierarchy())
                panels.push_back({"dialog", dialog.Get(), platform::Canvas::SortingOrderOf(dialog->gameObject())});
    }
    std::map<const GameObject*, int64_t> index;
    int64_t next = 0;
    for (platform::Canvas* root : platform::Canvas::RootCanvases()) IndexTree(root->gameObject(), next, index);
    auto order = [&](const ShownPanel& p) {
        auto it = index.find(&p.view->gameObject());
        return it == index.end() ? next : it->second;
    };
    std::stable_sort(panels.begin(), panels.end(), [&](const ShownPanel& a, const ShownPanel& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return order(a) < order(b);
    });
    return panels;
}

std::string UiDump::Dump(size_t* soundCursor) {
    std::string out;
    // A full-screen ad covers everything below it: the dump says so first.
    if (const auto ad = platform::AdNetwork::AdOnScreen()) out += "ad on screen: " + ad->kind + " (placement " + ad->placement + ")\n";
    auto panels = ShownPanels();
    const std::string hud = HudLines();
    if (panels.empty() && hud.empty()) out += "nothing shown\n";
    out += hud;
    for (const ShownPanel& p : panels) {
        GameObject& root = p.view->gameObject();
        std::string head = std::string(p.kind) + " " + p.view->name + " (" + p.view->TypeName() + ") sorting " +
                           std::to_string(p.sortingOrder);
        std::string parts = Parts(root);
        out += head;
        if (!parts.empty()) {
            out += ": ";
            out += parts;
        }
        out += '\n';
        for (auto& line : ChildLines(root, 1, std::nullopt)) out += line + "\n";
    }
    out += BoardLines();
    out += TutorialLine();
    out += MusicLine();
    out += PlayingSoundsLine();
    if (soundCursor) {
        const auto& played = platform::UISoundLibrary::Played();
        if (*soundCursor > played.size()) *soundCursor = 0;  // the library was cleared
        if (*soundCursor < played.size()) {
            out += "sounds:";
            for (size_t i = *soundCursor; i < played.size(); ++i) {
                out += ' ';
                out += StringExt::JsonQuoted(played[i]);
            }
            out += "\n";
            *soundCursor = played.size();
        }
    }
    return out;
}

GameObject* UiDump::FindElement(const std::string& path, std::string& error) {
    std::vector<UiPathStep> steps;
    if (!UiPath::Parse(path, steps, error)) return nullptr;
    if (steps[0].indexed) {
        error = "path " + path + ": a view or dialog is named without an index";
        return nullptr;
    }
    const std::string& first = steps[0].name;
    auto panels = ShownPanels();
    // Dialogs before views, each the top-most first.
    const ShownPanel* match = nullptr;
    for (auto it = panels.rbegin(); it != panels.rend() && !match; ++it)
        if (std::string(it->kind) == "dialog" && it->view->name == first) match = &*it;
    for (auto it = panels.rbegin(); it != panels.rend() && !match; ++it)
        if (std::string(it->kind) == "view" && it->view->name == first) match = &*it;
    if (!match) {
        error = "no element at path " + path + " (no shown view or dialog named \"" + first + "\")";
        return nullptr;
    }
    GameObject* target = &match->view->gameObject();
    for (size_t i = 1; i < steps.size() && target; target = FindChild(*target, steps[i++])) {
    }
    if (!target) {
        error = "no element at path " + path;
        return nullptr;
    }
    if (!target->ActiveInHierarchy()) {
        error = "no element at path " + path + " (it is hidden)";
        return nullptr;
    }
    return target;
}

}  // namespace gatehold::app
