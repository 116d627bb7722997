/*
 * Turns the ends of a customer's two walks into changes at the window: arriving shows the card,
 * its highlight and the bar, then queues the id; leaving takes the id out.
 */
#include "level/customer_window.h"

#include "level/customer_order.h"
#include "level/customer_recipe.h"
#include "platform/weak_call.h"

namespace ovr {

void CustomerWindow::Watch(TweenPosition& walkIn, TweenPosition& walkAway) {
  walkIn.OnComplete(WeakCall(this, &CustomerWindow::Arrived));
  walkAway.OnComplete(WeakCall(this, &CustomerWindow::Left));
}

void CustomerWindow::Arrived() {
  if (Element* c = card.get()) {
    c->SetActive(true);
    if (Element* tick = c->FindChild(CustomerRecipe::kTick)) tick->SetActive(true);
  }
  if (bar) bar->SetActive(true);
  // Runs even without a card or bar, so id must already be set.
  if (customerOrder::instance) customerOrder::instance->addCustomer(id);
}

void CustomerWindow::Left() {
  if (customerOrder::instance) customerOrder::instance->DoneCustomer(id);
}

}  // namespace ovr
