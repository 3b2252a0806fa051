// Which device families the program offers: the application creates the
// second family's document template at start-up when its brand names one,
// and says so here. A first-family drive then names itself by the brand's
// device and product texts, so that the two families' drives can be told apart.
#pragma once

void SetProduct2Template(bool created);
bool HasProduct2Template();
