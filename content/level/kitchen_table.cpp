// The pizza table: the worktop, the table element "PizzaThings" with its ten
// layers and the highlight "Image", and the row of ingredient buttons.
#include <array>
#include <string>

#include "content/level/kitchen_parts.h"
#include "content/screens/widgets.h"
#include "kitchen/input/pressed_look.h"
#include "kitchen/pizza_table/item_name_management.h"
#include "kitchen/pizza_table/layers.h"
#include "kitchen/pizza_table/pizza_on_table.h"
#include "kitchen/tutorial/candy_anim.h"
#include "platform/large_text_box.h"
#include "platform/tween.h"

namespace ovr::kitchen {
namespace {

constexpr Vec2 kTopSize{330, 248};       // the worktop picture (560 x 420 art)
constexpr Vec3 kBoardOffset{0, -12, 0};  // the round board's centre on the worktop
constexpr Vec2 kLayerSize{200, 200};
constexpr float kDropHeight = 70;  // a layer falls in from this far above
constexpr float kDropScale = 1.25f;
constexpr float kDropSeconds = 0.25f;
constexpr Vec2 kButtonSize{100, 100};
// The buttons in the order the ingredients unlock, so the locked ones wait
// at the end: two rows of five under the table, the first five (what every
// level has) on the upper row. Both rows end above the bottom banner.
constexpr std::array<const char*, 10> kButtonOrder{layers::Do,       layers::Cheese, layers::Salad,    layers::Chicken,
                                                   layers::Paproni,  layers::Olive,  layers::Mashroom, layers::Fish,
                                                   layers::Pinapple, layers::Beef};
// Captions may be wider than a button (a long one is never next to another
// long one); the spacing keeps their text apart at 14 px at 1280 x 720.
constexpr float kButtonSpacing = 112;
constexpr std::size_t kButtonsPerRow = 5;
constexpr float kRowSpacing = 110;
// At large text a caption is wider than the spacing ("Champignon" is 170):
// every other caption of a row stands on its button's top edge instead of its
// foot, so neighbours never share a line and each reads as its own.
constexpr float kLargeCaptionY = 38;
constexpr float kLargeCaptionWidth = 200;

// Layers that can complete or change a pizza name it when shown.
bool NamesThePizza(const std::string& layer) { return !layers::IsBase(layer); }

Element* BuildLayer(World& world, Element& table, const std::string& name) {
  // Hidden before its naming is attached, which runs each time it is shown.
  Element* layer = screens::MakePicture(world, table, name, "layer_" + name, {}, kLayerSize);
  layer->SetActive(false);
  // The layers are the table's tap area: taps on them reach its button.
  layer->GetComponent<Image>()->setRaycastTarget(true);
  auto& grow = layer->AddComponent<TweenScale>();
  grow.from = {kDropScale, kDropScale, 1};
  grow.to = Vec3::one();
  grow.duration = kDropSeconds;
  grow.ease = Ease::OutQuad;
  auto& drop = layer->AddComponent<TweenPosition>();
  drop.from = {0, -kDropHeight, 0};
  drop.to = {};
  drop.duration = kDropSeconds;
  drop.ease = Ease::OutBounce;
  layer->setLocalPosition(drop.from);
  layer->setLocalScale(grow.from);
  if (NamesThePizza(name)) layer->AddComponent<ItemNameManagement>();
  return layer;
}

}  // namespace

const char* LayerCaption(const std::string& layer) {
  if (layer == layers::Do) return N_("Dough");
  if (layer == layers::Cheese) return N_("Cheese");
  if (layer == layers::Salad) return N_("Leaves");
  if (layer == layers::Chicken) return N_("Chicken");
  if (layer == layers::Beef) return N_("Beef");
  if (layer == layers::Paproni) return N_("Pepperoni");
  if (layer == layers::Pinapple) return N_("Pineapple");
  if (layer == layers::Olive) return N_("Olive");
  if (layer == layers::Mashroom) return N_("Mushroom");
  if (layer == layers::Fish) return N_("Fish");
  return nullptr;  // not a button's layer
}

TableParts BuildPizzaTable(World& world, Element& parent, Vec3 tablePos, Vec3 rowPos) {
  TableParts parts;
  screens::MakePicture(world, parent, "TableTop", "pizza_table", tablePos, kTopSize);

  // The whole board takes taps; an empty board sends nothing (the table
  // only sends a pizza it shows).
  Element* table = world.CreateElement(Gameplay::kPizzaTable, &parent);
  table->setLocalPosition(tablePos + kBoardOffset);
  table->setSize({kLayerSize.x + 20, kLayerSize.y + 20});
  auto& button = table->AddComponent<Button>();
  button.setInteractable(false);
  parts.pizza = &table->AddComponent<PizzaOnTable>();
  parts.table = table;
  for (const char* name : kLayers) BuildLayer(world, *table, name);
  Element* highlight =
      screens::MakePicture(world, *table, "Image", "table_highlight", {}, {kLayerSize.x + 40, kLayerSize.y + 40});
  highlight->SetActive(false);

  Element* row = world.CreateElement("Ingredients", &parent);
  row->setLocalPosition(rowPos);
  const float first = -kButtonSpacing * (kButtonsPerRow - 1) / 2.0f;
  for (std::size_t i = 0; i < kButtonOrder.size(); ++i) {
    const std::string name = kButtonOrder[i];
    const float x = first + kButtonSpacing * static_cast<float>(i % kButtonsPerRow);
    const float y = (i < kButtonsPerRow ? -0.5f : 0.5f) * kRowSpacing;
    Element* b = screens::MakePicture(world, *row, name, "ing_" + name, {x, y, 0}, kButtonSize);
    b->GetComponent<Image>()->setRaycastTarget(true);
    Handle<PizzaOnTable> pizza(parts.pizza);
    Handle<Element> self(b);
    b->AddComponent<Button>().AddListener([pizza, self] {
      if (pizza && self) pizza->Click(self.get());
    });
    // Held down, the button shrinks a little.
    b->AddComponent<Animator>().DeclareBool(PressedLook::kFlag, false);
    b->AddComponent<candyAnim>();
    b->AddComponent<PressedLook>();
    const char* caption = LayerCaption(name);
    Element* label =
        caption ? screens::MakeLabel(world, *b, "Label", Msg(caption), {0, 42, 0}, {140, 34}, 22, screens::kCream)
                : screens::MakeLabel(world, *b, "Label", name, {0, 42, 0}, {140, 34}, 22, screens::kCream);
    label->GetComponent<Text>()->setOutline(3);
    label->GetComponent<Text>()->setBold(false);  // narrower: long names ("Champignon") fit at 14 px
    const float largeY = i % 2 == 0 ? kLargeCaptionY : -kLargeCaptionY;
    AtLargeText(label, {kLargeCaptionWidth, label->size().y}, {0, largeY, 0});
  }
  parts.buttons = row;
  return parts;
}

}  // namespace ovr::kitchen
