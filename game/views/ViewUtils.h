#pragma once

#include <functional>
#include <vector>

namespace game {

/// Keeps a list of views in step with a list of data: new data get a view made for them, existing
/// views are updated, and views beyond the data are handed to the remove callback (they stay in the
/// list, for reuse when data grow again).
template <typename T, typename V> class ItemListBinder {
public:
    std::vector<V> Views;
    std::vector<T> Data;
    std::function<V(const T&)> RenderFunc;
    std::function<void(const T&, V&)> UpdateFunc;
    std::function<void(V&)> RemoveFunc;

    void Render() {
        if (Views.size() > Data.size() && RemoveFunc) {
            for (std::size_t i = Data.size(); i < Views.size(); ++i) {
                RemoveFunc(Views[i]);
            }
        }
        for (std::size_t i = 0; i < Data.size(); ++i) {
            RenderOne(i);
        }
    }

    void RenderOne(std::size_t i) {
        if (i >= Data.size()) {
            return;
        }
        if (i >= Views.size()) {
            Views.push_back(RenderFunc(Data[i]));
        } else if (UpdateFunc) {
            UpdateFunc(Data[i], Views[i]);
        }
    }

    void UpdateData(std::vector<T> list) {
        Data = std::move(list);
        Render();
    }

    void UpdateDatumAt(T datum, std::size_t i) {
        Data.at(i) = std::move(datum);
        RenderOne(i);
    }
};

/// Makes item list binders.
class ViewUtils {
public:
    template <typename T, typename V>
    static ItemListBinder<T, V> Bind(std::vector<T> data, std::function<V(const T&)> renderFunc,
                                     std::function<void(const T&, V&)> updateFunc,
                                     std::function<void(V&)> removeFunc) {
        ItemListBinder<T, V> binder;
        binder.Data = std::move(data);
        binder.RenderFunc = std::move(renderFunc);
        binder.UpdateFunc = std::move(updateFunc);
        binder.RemoveFunc = std::move(removeFunc);
        return binder;
    }
};

} // namespace game
