#pragma once
// COLOSSAL_FOR_EACH(m, x, a, b, c) expands to m(x, a) m(x, b) m(x, c): one fixed argument and up to
// 256 items. The lists that declare fields, operations and component types are written with it.
#define COLOSSAL_PARENS ()
#define COLOSSAL_EXPAND(...) \
    COLOSSAL_EXPAND3(COLOSSAL_EXPAND3(COLOSSAL_EXPAND3(COLOSSAL_EXPAND3(__VA_ARGS__))))
#define COLOSSAL_EXPAND3(...) \
    COLOSSAL_EXPAND2(COLOSSAL_EXPAND2(COLOSSAL_EXPAND2(COLOSSAL_EXPAND2(__VA_ARGS__))))
#define COLOSSAL_EXPAND2(...) \
    COLOSSAL_EXPAND1(COLOSSAL_EXPAND1(COLOSSAL_EXPAND1(COLOSSAL_EXPAND1(__VA_ARGS__))))
#define COLOSSAL_EXPAND1(...) __VA_ARGS__

#define COLOSSAL_FOR_EACH(macro, fixed, ...) \
    __VA_OPT__(COLOSSAL_EXPAND(COLOSSAL_FOR_EACH_STEP(macro, fixed, __VA_ARGS__)))
#define COLOSSAL_FOR_EACH_STEP(macro, fixed, first, ...) \
    macro(fixed, first) __VA_OPT__(COLOSSAL_FOR_EACH_AGAIN COLOSSAL_PARENS(macro, fixed, __VA_ARGS__))
#define COLOSSAL_FOR_EACH_AGAIN() COLOSSAL_FOR_EACH_STEP
