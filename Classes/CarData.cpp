/*
 * Passes each call to the shared vehicle catalogue, which also decides ids outside the table.
 */
#include "CarData.h"

#include "Catalogue.h"

std::string CarData::getCarName(int id) { return vehicleCatalogue().name(id); }
int CarData::getCarPrice(int id) { return vehicleCatalogue().price(id); }
bool CarData::isCarLocked(int id) { return vehicleCatalogue().isLocked(id); }
