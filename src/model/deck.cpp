// The roadway quantities derived from a deck's cards.
#include "model/deck.hpp"

#include "model/single_precision.hpp"

namespace pierlive {

void derive_roadway(Deck& deck) {
  deck.NDECK = whole_part(single(static_cast<double>(deck.WIDTH) + 1.0));
  deck.ROADW = single(static_cast<double>(deck.WIDTH) - deck.X1 - deck.X2);
  deck.NLANE = whole_part(single(static_cast<double>(deck.ROADW) / 12.0));
  deck.NTMAX = deck.MAXTRK != 0 ? deck.MAXTRK : deck.NLANE;
  // k trucks from one curb span 10(k - 1) + 6.
  deck.NPOSS = whole_part(single((static_cast<double>(deck.ROADW) - 6.0) / 10.0 + 1.0));
}

}  // namespace pierlive
