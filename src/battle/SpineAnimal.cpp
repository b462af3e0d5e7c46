/*
 * Builds an initialised skeleton figure from a resource id, giving null when the id has no stem,
 * and forwards unit creation to `Animal`.
 */
#include "src/battle/SpineAnimal.h"

std::shared_ptr<BattleSkeleton> SpineAnimal::createWithParams(const SpineAnimalParams& params) {
  const auto stem = Animal::skeletonStem(params.resourceId);
  if (!stem) return nullptr;
  auto figure = BattleSkeleton::create(*stem, 1);
  figure->initSkeleton();
  return figure;
}

std::shared_ptr<Animal> createAnimal(const UnitParams& params) {
  return Animal::createWithParams(params);
}
