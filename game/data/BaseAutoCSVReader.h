#pragma once

#include "data/CSVLoader.h"
#include "data/CSVModelFields.h"
#include "data/CSVModelRegistry.h"
#include "engine/core/Errors.h"

#include <string>
#include <vector>

namespace game {

/// Fills table models from a table by matching column headers to field names.
/// `T` publishes its fields through `static const CSVModelFields<T>& Fields()`.
template <typename T> class BaseAutoCSVReader {
public:
    virtual ~BaseAutoCSVReader() = default;

    /// One model per data line of the table at `path`, in file order.
    std::vector<T> RealLoadConfig(const std::string& typeName, const std::string& path) {
        CSVModelRegistry::Require<T>(typeName);
        const CSVTable table = CSVLoader::LoadCSV(path);
        const CSVModelFields<T>& fields = T::Fields();

        // Headers that name no field are skipped, and so are later columns under a name already seen
        // (the record holds the first one's text); resolve them once for the whole table.
        const CSVHeader& header = *table.Header();
        std::vector<typename CSVModelFields<T>::Setter> setters;
        setters.reserve(header.Names().size());
        for (size_t i = 0; i < header.Names().size(); ++i) {
            setters.push_back(header.IsFirstOfName(i) ? fields.Find(header.Names()[i]) : nullptr);
        }

        std::vector<T> models;
        models.reserve(table.Records().size());
        for (const CSVRecord& record : table.Records()) {
            T model;
            for (size_t i = 0; i < setters.size(); ++i) {
                if (setters[i] != nullptr) {
                    Assign(table, record, header.Names()[i], record.FieldAt(i), setters[i], model);
                }
            }
            models.push_back(std::move(model));
        }
        return models;
    }

    /// One model filled from a name/value table: for each line, the field named in column `nativeKey`
    /// gets the text in column `nativeVal`; later lines overwrite earlier ones.
    T RealLoadNative(const std::string& typeName, const std::string& path, const std::string& nativeKey,
                     const std::string& nativeVal) {
        CSVModelRegistry::Require<T>(typeName);
        const CSVTable table = CSVLoader::LoadCSV(path);
        const CSVModelFields<T>& fields = T::Fields();
        T model;
        for (const CSVRecord& record : table.Records()) {
            const std::string* fieldName = record.GetField(nativeKey);
            const std::string* text = record.GetField(nativeVal);
            if (fieldName == nullptr || text == nullptr) {
                throw engine::ArgumentError(path + " has no column '" + (fieldName ? nativeVal : nativeKey) +
                                                "'.",
                                            fieldName ? "nativeVal" : "nativeKey");
            }
            if (auto setter = fields.Find(*fieldName)) {
                Assign(table, record, nativeVal, *text, setter, model);
            }
        }
        return model;
    }

private:
    // Conversion errors keep their kind and gain the place of the bad cell.
    static void Assign(const CSVTable& table, const CSVRecord& record, const std::string& column,
                       const std::string& text, typename CSVModelFields<T>::Setter setter, T& model) {
        try {
            setter(model, text);
        } catch (const engine::FormatError& error) {
            throw engine::FormatError(Where(table, record, column) + error.what());
        } catch (const engine::OverflowError& error) {
            throw engine::OverflowError(Where(table, record, column) + error.what());
        } catch (const engine::ArgumentError& error) {
            throw engine::ArgumentError(Where(table, record, column) + error.Message(), error.ParamName());
        }
    }

    static std::string Where(const CSVTable& table, const CSVRecord& record, const std::string& column) {
        return table.Path() + " line " + std::to_string(record.Line()) + ", column '" + column + "': ";
    }
};

} // namespace game
