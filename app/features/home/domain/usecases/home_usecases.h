/*
 * Generates one class per home operation from a macro. The repository method is bound as a
 * template argument, so the classes add no logic of their own and differ in their operation,
 * parameter and result types.
 */
#pragma once
// The home use cases; each forwards its body unchanged to one operation of the HomeRepository.
#include "core/usecases/usecase.h"
#include "features/home/domain/repositories/home.repository.h"

namespace zen::home {

// The using line inherits the base constructors. A misspelt operation fails to compile, because
// its name becomes a member pointer.
#define ZEN_HOME_USE_CASE(Name, Type, Params, Operation)                                                               \
    class Name : public RepositoryUseCase<HomeRepository, Type, Params, &HomeRepository::Operation> {                  \
    public:                                                                                                            \
        using RepositoryUseCase::RepositoryUseCase;                                                                    \
    };

// The two series lookups below take the same body and differ in the record their replies hold.
ZEN_HOME_USE_CASE(GetUserHomeData, HomeResponse, HomeBody, getHomeData)
ZEN_HOME_USE_CASE(GetActiveMainCategoriesData, MainCategoriesResponse, MainCategoriesBody, getActiveMainCategories)
ZEN_HOME_USE_CASE(GetTestSeriesDetail, TestSeriesDetailResponse, SeriesDetailBody, getTestSeriesDetail)
ZEN_HOME_USE_CASE(GetClassSeriesDetail, SeriesDetailResponse, SeriesDetailBody, getSeriesDetail)

#undef ZEN_HOME_USE_CASE

} // namespace zen::home
