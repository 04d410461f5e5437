// Results of HTTP operations as tasks with continuations. Every operation of
// this client runs to its end on the calling thread, so a task is complete
// when it is handed out; it holds the result or the exception to rethrow.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace pplx {

enum task_status { not_complete, completed, canceled };

template <class T>
class task;

namespace details {
template <class R>
struct unwrapped {
  using type = R;
};
template <class R>
struct unwrapped<task<R>> {
  using type = R;
};
}  // namespace details

template <class T>
class task {
  static_assert(!std::is_void_v<T>, "tasks carry a result");

public:
  using result_type = T;

  static task from_result(T value) {
    task t;
    t.m_state->value.emplace(std::move(value));
    return t;
  }

  static task from_exception(std::exception_ptr error) {
    task t;
    t.m_state->error = std::move(error);
    return t;
  }

  // Rethrows the exception of a failed task.
  task_status wait() const {
    if (m_state->error)
      std::rethrow_exception(m_state->error);
    return completed;
  }

  T get() const {
    wait();
    return *m_state->value;
  }

  // A continuation that takes the task itself always runs; one that takes the
  // result runs only for a task that succeeded, a failure passes on to the
  // returned task. A continuation that returns a task gives that task's result.
  template <class F>
  auto then(F&& continuation) const {
    if constexpr (std::is_invocable_v<F, task<T>>) {
      using R = typename details::unwrapped<std::invoke_result_t<F, task<T>>>::type;
      return run<R>([&] { return continuation(*this); });
    } else {
      using R = typename details::unwrapped<std::invoke_result_t<F, T>>::type;
      if (m_state->error)
        return task<R>::from_exception(m_state->error);
      return run<R>([&] { return continuation(*m_state->value); });
    }
  }

private:
  template <class>
  friend class task;

  struct state {
    std::optional<T> value;
    std::exception_ptr error;
  };

  task() : m_state(std::make_shared<state>()) {}

  template <class R, class Call>
  static task<R> run(Call&& call) {
    try {
      if constexpr (std::is_same_v<decltype(call()), task<R>>)
        return call();
      else
        return task<R>::from_result(call());
    } catch (...) {
      return task<R>::from_exception(std::current_exception());
    }
  }

  std::shared_ptr<state> m_state;
};

template <class T>
task<std::decay_t<T>> task_from_result(T&& value) {
  return task<std::decay_t<T>>::from_result(std::forward<T>(value));
}

template <class T>
task<T> task_from_exception(std::exception_ptr error) {
  return task<T>::from_exception(std::move(error));
}

}  // namespace pplx
